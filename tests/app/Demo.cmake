# The demo tests play the demo game folder that the demo target assembles in the build folder.
add_dependencies(${test_target} demo)
