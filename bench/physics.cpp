// Cost of the physics layer. One fixed step of a scene of 2,000 colliders, 200 of them on moving
// bodies, through our components, against the same scene built and stepped in the physics
// engines directly, paired (bench/Paired.h) and in lockstep (both see the same states). And
// contact events forwarded to Lua at 1,000 touching pairs, against a raw loop of the C API that
// hands the same Lua functions what our layer must hand them: each call gets a fresh userdata
// holding a copy of its collision record, with a metatable whose finaliser destroys the copy, and
// runs protected under a message handler. The ratios are what the layer adds.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <box2d/box2d.h>
#include <lua.hpp>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/Paired.h"
#include "platform/engine/core/ConsoleRecorder.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/lua/State.h"
#include "src/Extends/CollisionExt.h"
#include "src/bind/MyLuaBinder.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kColliders = 2000;
constexpr int kBodies = 200;
constexpr int kSteps = 250;

// Where things are: static pillars on a grid, bodies moving among them without gravity, each
// with its own heading, so they keep moving and meet pillars and each other.
struct Layout {
    struct Body {
        float x, z, vx, vz;
    };
    std::vector<std::pair<float, float>> pillars;
    std::vector<Body> bodies;

    Layout() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> speed(-3, 3);
        const int side = 43;  // 43 x 43 > 1,800
        for (int i = 0; static_cast<int>(pillars.size()) < kColliders - kBodies; ++i) {
            pillars.emplace_back(static_cast<float>(i % side) * 3, static_cast<float>(i / side) * 3);
        }
        for (int i = 0; i < kBodies; ++i) {
            bodies.push_back({1.5f + static_cast<float>(i % 20) * 6, 1.5f + static_cast<float>(i / 20) * 12, speed(random),
                              speed(random)});
        }
    }
};

// --- 3D ---

struct Ours3D {
    explicit Ours3D(const Layout& layout) {
        for (auto [x, z] : layout.pillars) {
            engine::SceneObject* pillar = world.CreateObject("pillar");
            pillar->GetTransform().SetPosition({x, 0, z});
            pillar->AddComponent<engine::BoxCollider>();
        }
        for (const Layout::Body& b : layout.bodies) {
            engine::SceneObject* ball = world.CreateObject("ball");
            ball->GetTransform().SetPosition({b.x, 0, b.z});
            ball->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
            auto* body = ball->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            body->SetVelocity({b.vx, 0, b.vz});
        }
    }
    void Step() { engine::PhysicsScene::Of(world).Step(kStep); }

    engine::World world;
};

struct Direct3D {
    explicit Direct3D(const Layout& layout) : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // As our layer runs it: the static colliders never move, so their bounds are not refreshed.
        world.setForceUpdateAllAabbs(false);
        for (auto [x, z] : layout.pillars) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&box);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0, z)));
            object->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(object.get());
            statics.push_back(std::move(object));
        }
        for (const Layout::Body& b : layout.bodies) {
            auto motion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(b.x, 0, b.z)));
            btVector3 inertia;
            sphere.calculateLocalInertia(1, inertia);
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, motion.get(), &sphere, inertia));
            world.addRigidBody(body.get());
            body->setGravity(btVector3(0, 0, 0));
            body->setLinearVelocity(btVector3(b.vx, 0, b.vz));
            motions.push_back(std::move(motion));
            bodies.push_back(std::move(body));
        }
    }
    ~Direct3D() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
        for (auto& object : statics) world.removeCollisionObject(object.get());
    }
    void Step() { world.stepSimulation(kStep, 0, kStep); }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.4f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// --- 2D ---

struct Ours2D {
    explicit Ours2D(const Layout& layout) {
        for (auto [x, y] : layout.pillars) {
            engine::SceneObject* pillar = world.CreateObject("pillar");
            pillar->GetTransform().SetPosition({x, y, 0});
            pillar->AddComponent<engine::BoxCollider2D>();
        }
        for (const Layout::Body& b : layout.bodies) {
            engine::SceneObject* ball = world.CreateObject("ball");
            ball->GetTransform().SetPosition({b.x, b.z, 0});
            ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
            auto* body = ball->AddComponent<engine::Rigidbody2D>();
            body->SetGravityScale(0);
            body->SetVelocity({b.vx, b.vz});
        }
    }
    void Step() { engine::PhysicsScene::Of(world).Step(kStep); }

    engine::World world;
};

struct Direct2D {
    explicit Direct2D(const Layout& layout) : world(b2Vec2(0, -9.81f)) {
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2CircleShape circle;
        circle.m_radius = 0.4f;
        for (auto [x, y] : layout.pillars) {
            b2BodyDef def;
            def.position.Set(x, y);
            world.CreateBody(&def)->CreateFixture(&box, 1);
        }
        for (const Layout::Body& b : layout.bodies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(b.x, b.z);
            def.gravityScale = 0;
            def.linearVelocity.Set(b.vx, b.vz);
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.friction = 0.4f;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
    }
    void Step() { world.Step(kStep, 8, 3); }

    b2World world;
};

// Steps both once per iteration, so they stay in lockstep.
template <class Ours, class Direct>
void Lockstep(benchmark::State& state, const std::string& figure) {
    const Layout layout;
    Ours ours(layout);
    Direct direct(layout);
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(pairs.Run([&] { ours.Step(); }, [&] { direct.Step(); }));
    }
    state.counters["colliders"] = kColliders;
    state.counters["bodies"] = kBodies;
    bench::Report(state, pairs, figure, bench::AtMost(1.2));
}

void BM_Step3D(benchmark::State& state) {
    Lockstep<Ours3D, Direct3D>(state, "3D physics step, 2k colliders, 200 bodies, vs the engine directly");
}
BENCHMARK(BM_Step3D)->Iterations(kSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Step2D(benchmark::State& state) {
    Lockstep<Ours2D, Direct2D>(state, "2D physics step, 2k colliders, 200 bodies, vs the engine directly");
}
BENCHMARK(BM_Step2D)->Iterations(kSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- contact events to Lua ---

// `count` balls resting on one floor, each with a stay function attached from a script.
struct Resting {
    explicit Resting(int count) {
        binder.Bind(state);
        state.Start();
        engine::SceneObject* floor = world.CreateObject("floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({1000, 1, 1000});
        std::vector<engine::SceneObject*> balls;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* ball = world.CreateObject("ball");
            ball->GetTransform().SetPosition({static_cast<float>(i % 40) * 2, 0.5f, static_cast<float>(i / 40) * 2});
            ball->AddComponent<engine::SphereCollider>();
            ball->AddComponent<engine::Rigidbody>();
            balls.push_back(ball);
        }
        state.DoString(R"(
            stays = 0
            return function(balls)
                for _, ball in ipairs(balls) do
                    ball:OnCollisionStay_Lua(function(collision) stays = stays + 1 end)
                end
            end
        )").at(0).As<lua::Function>().Call(balls);
        for (engine::SceneObject* ball : balls) {
            functions.push_back(ball->GetComponent<Extends::CollisionExt>()->stayFunc.RefNumber());
        }
        Scene().Step(kStep);  // every pair has entered: from now on each raise is a stay
    }
    engine::PhysicsScene& Scene() { return engine::PhysicsScene::Of(world); }

    // What a hand-written binding would pass each ball's function: a copy of the record its stay
    // gets (the floor, one resting contact), boxed in a userdata that Lua finalises.
    void PrepareRaw() {
        lua_State* L = state.LuaState();
        lua_getglobal(L, "debug");
        lua_getfield(L, -1, "traceback");
        handlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushcfunction(L, [](lua_State* L) -> int {
            static_cast<engine::Collision*>(lua_touserdata(L, 1))->~Collision();
            return 0;
        });
        lua_setfield(L, -2, "__gc");
        recordMetaRef = luaL_ref(L, LUA_REGISTRYINDEX);
        for (const engine::ContactPair& pair : Scene().Pairs()) {
            engine::Collision record;
            record.sceneObject = pair.a.object;
            record.collider = pair.a.collider;
            record.relativeVelocity = pair.a.velocity - pair.b.velocity;
            for (const engine::ContactPair::Point& point : pair.points) {
                record.contacts.push_back({point.point, point.normal * -1.0f, point.separation});
                record.impulse += point.normal * -point.normalImpulse;
            }
            records.push_back(std::move(record));
        }
    }

    void RawEvents() {
        lua_State* L = state.LuaState();
        lua_rawgeti(L, LUA_REGISTRYINDEX, handlerRef);
        const int handler = lua_gettop(L);
        for (std::size_t i = 0; i < functions.size(); ++i) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, functions[i]);
            new (lua_newuserdata(L, sizeof(engine::Collision))) engine::Collision(records[i]);
            lua_rawgeti(L, LUA_REGISTRYINDEX, recordMetaRef);
            lua_setmetatable(L, -2);
            if (lua_pcall(L, 1, 0, handler) != 0) lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }

    engine::ConsoleRecorder console;
    AppFramework::MyLuaBinder binder;
    lua::State state;
    engine::World world;
    std::vector<int> functions;
    std::vector<engine::Collision> records;
    int handlerRef = LUA_NOREF;
    int recordMetaRef = LUA_NOREF;
};

void BM_ContactEventsToLua(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Resting scene(count);
    if (scene.Scene().Pairs().size() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the balls are not all resting on the floor");
        return;
    }
    scene.PrepareRaw();
    // Both sides leave 1,000 finalisable userdata a pass. Left to itself the collector's cycle
    // drifts against the pairs: whole passes see none of it, others a full cycle's marking and
    // finalising for both sides' garbage, and the median ratio swings with the heap's size. So
    // each pair starts on a collected heap, and the collector stays still while it is timed.
    lua_State* L = scene.state.LuaState();
    const auto collect = [L] {
        lua_gc(L, LUA_GCCOLLECT, 0);
        lua_gc(L, LUA_GCSTOP, 0);
    };
    bench::Pairs pairs;
    for (auto _ : state) {
        state.SetIterationTime(
            pairs.Run([&] { scene.Scene().RaiseContactEvents(); }, [&] { scene.RawEvents(); }, collect));
    }
    lua_gc(L, LUA_GCRESTART, 0);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["pairs"] = count;
    bench::Report(state, pairs, "contact events to Lua, 1k resting pairs, vs raw lua_pcall with a record",
                  bench::AtMost(1.3));
    if (!scene.console.Texts(engine::LogLevel::Error).empty()) state.SkipWithError("a stay function failed");
}
BENCHMARK(BM_ContactEventsToLua)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

GAMEHOST_BENCH_MAIN()
