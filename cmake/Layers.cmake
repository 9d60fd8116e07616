# The portable core is layered: platform's interfaces at the bottom, the
# screens above them, the application shell on top. The journey language
# (journey/) is a layer of its own on platform's interfaces alone, below the
# simulated runner and the Linux shell's player that carry it out. Each layer's headers are
# published through a folder of its own in the build tree that holds links to
# that layer's top-level headers only, so "platform/Url.h" resolves while
# "platform/sim/SimWorld.h" does not, and a target sees only the layers it
# links. The repository root is never an include path of the core.
#
#   fjordpost_layer_headers(<target> <folder>)
#
# links <folder>/*.h into <build>/layers/<folder>/<folder>/ and makes that
# folder a PUBLIC include path of <target>. A header added to the folder is
# picked up on the next build (the glob re-runs at build time).
function(fjordpost_layer_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  # Laid anew on each configure, so a removed header leaves no link behind.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC COPY_ON_ERROR)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
