# Pictures the build draws: the two card decks, made by mkdecks into gen/bitmaps/ and
# embedded as the program's built-in "DECK2" and "WDECK"; and the probe deck the tests
# load as deck files (gen/probe/decks/).
set(GEN_DIR ${PROJECT_BINARY_DIR}/gen)
set(GEN_DECKS ${GEN_DIR}/bitmaps/DECK2.bmp ${GEN_DIR}/bitmaps/WDECK.bmp)
add_custom_command(OUTPUT ${GEN_DECKS}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${GEN_DIR}/bitmaps
                   COMMAND mkdecks ${GEN_DIR}/bitmaps
                   DEPENDS mkdecks
                   COMMENT "Drawing the card decks")
set(GEN_PROBE_DECKS ${GEN_DIR}/probe/decks/DECK2EN.bmp ${GEN_DIR}/probe/decks/WDECKEN.bmp)
add_custom_command(OUTPUT ${GEN_PROBE_DECKS}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${GEN_DIR}/probe/decks
                   COMMAND mkdecks --probe ${GEN_DIR}/probe/decks
                   DEPENDS mkdecks
                   COMMENT "Drawing the probe deck")
add_custom_target(probe_decks ALL DEPENDS ${GEN_PROBE_DECKS})
qt_add_resources(tenace_generated "generated" PREFIX "/" BASE ${GEN_DIR} FILES ${GEN_DECKS})
# Whatever links the built-in decks gets the probe deck beside them, for its tests.
add_dependencies(tenace_generated probe_decks)
