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

# Deck files for the languages whose court letters differ from J, Q, K, A, in the default
# working folder: the program picks "decks\DECK2GE.bmp" and the like after a change of
# interface language.
set(DECK_LANGUAGES DA DU FR GE IT SW PL)
set(LANGUAGE_DECKS)
foreach(lang ${DECK_LANGUAGES})
  set(out ${PROJECT_BINARY_DIR}/work/decks/DECK2${lang}.bmp ${PROJECT_BINARY_DIR}/work/decks/WDECK${lang}.bmp)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/work/decks
                     COMMAND mkdecks --language ${lang} ${PROJECT_BINARY_DIR}/work/decks
                     DEPENDS mkdecks
                     COMMENT "Drawing the ${lang} card decks")
  list(APPEND LANGUAGE_DECKS ${out})
endforeach()
add_custom_target(language_decks ALL DEPENDS ${LANGUAGE_DECKS})
