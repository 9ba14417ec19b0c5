# The demo test plays examples/demo, whose packaged folder the demo target builds.
add_dependencies(${test_target} demo)
