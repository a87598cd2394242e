# Fails with what to do when the native build has not generated the assets.
if(NOT IS_DIRECTORY "${DIR}/sounds" OR NOT IS_DIRECTORY "${DIR}/textures")
  message(FATAL_ERROR "No generated assets in ${DIR}: build them natively first "
                      "(cmake --preset release && cmake --build --preset release --target hw_generated_assets), "
                      "or let ./run --web do it")
endif()
