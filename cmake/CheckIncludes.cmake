# Fails when a lower layer includes a higher one. The layers, bottom up: engine/, sdk/ (never game code); framework/
# (shared game services and interfaces, never a subsystem); the subsystems; startup/ (the composition root, included
# only by app/, tests/ and itself). Run with -DSOURCE_DIR=<tree>; CMakeLists.txt runs it on every build.
set(subsystems telemetry skins player modes party escape meta monetization)
set(faults)

# Records every include in `layer` that names one of the directories after it.
function(check_layer layer)
  list(JOIN ARGN "|" forbidden)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
    foreach(hit IN LISTS hits)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
      string(STRIP "${hit}" hit)
      list(APPEND faults "  ${rel}: ${hit}")
    endforeach()
  endforeach()
  set(faults ${faults} PARENT_SCOPE)
endfunction()

check_layer(engine framework ${subsystems} startup app tests)
check_layer(sdk framework ${subsystems} startup app tests)
check_layer(framework ${subsystems} startup app tests)
foreach(sub IN LISTS subsystems)
  check_layer(${sub} startup app tests)
endforeach()
check_layer(startup app tests)

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes that run up the layers (engine, sdk < framework < subsystems < startup):\n${text}")
endif()
