-- The demo game's entry script. By the time it runs, the launcher has extracted the packaged
-- files (on the first launch of this content version) and handed over. It loads a text and a
-- font from the "demo" resource pack and measures the text in the font, counts a short timer
-- down, reads the configuration's working copy through a file URL, logs what it got, and a tap
-- on its Play button when there is one, and quits.
local report = require("demo.report")

local Util = AppFramework.Util
local AppConst = AppFramework.AppConst

report.line("main_version_is_new", StoredSettings.GetInt("main_version_is_new", 0))
report.line("scripts scrambled", tostring(AppConst.usexor))

-- An asset from a resource pack: the text asset "greeting.txt" of res/demo.
local assets = AppFramework.ResourceManager.Instanse:LoadAsset("demo", {"greeting", "sans"})
local greeting = assets and assets[1]
report.line("pack demo, greeting", greeting and greeting.text:gsub("%s+$", "") or "missing")

-- The greeting laid out in the pack's font, a font file's own metrics: how wide it would be.
local font = assets and assets[2]
if greeting and font then
  local label = SceneObject.New("Greeting"):AddComponent("Text")
  label.font = font
  label.fontSize = 32
  label.text = greeting.text:gsub("%s+$", "")
  report.line("greeting in " .. font.name .. " 32", string.format("%.1f units wide", label.preferredWidth))
end

local pending = 2
local function done()
  pending = pending - 1
  if pending == 0 then
    report.line("done", "quitting")
    Application.Quit(0)
  end
end

-- A timer on the manager object: three ticks a quarter of a second of game time apart.
local ticks = 0
SceneObject.Find("GameManager"):addSchedule(function(elapsed)
  ticks = ticks + 1
  report.line("timer tick " .. ticks, string.format("%.2f s", elapsed))
  if ticks == 3 then done() end
end, 0.25, 3)

-- The Play button answers a tap; `gamehost run --input tap.json` plays one (docs/input.md).
SceneObject.Find("Play"):OnPointerClick_Lua(function(pointer)
  report.line("tap on Play", string.format("at %g, %g", pointer.position.x, pointer.position.y))
end)

-- A web request to a file URL: the configuration the launcher copied to the config folder.
local url = "file://" .. Util.ConfigPath .. AppConst.ConfName
AppFramework.WebRequestManager.Instanse:Request(WebRequest.Get(url), function(request)
  if request.result == WebRequest.Result.Success then
    local config = require("cjson").decode(request.downloadHandler.text)
    report.line("web request " .. AppConst.ConfName, "main_version " .. tostring(config.main_version))
  else
    report.line("web request " .. AppConst.ConfName, "failed: " .. request.error)
  end
  done()
end)
