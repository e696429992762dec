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
# The vulnerability pictures "DANGER" and "SAFE" with their language variants, by mkpictures.
set(GEN_PICTURES)
foreach(variant "" DU JP SW GE IT)
  list(APPEND GEN_PICTURES ${GEN_DIR}/bitmaps/DANGER${variant}.bmp ${GEN_DIR}/bitmaps/SAFE${variant}.bmp)
endforeach()
add_custom_command(OUTPUT ${GEN_PICTURES}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${GEN_DIR}/bitmaps
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mkpictures> ${GEN_DIR}/bitmaps
                   DEPENDS mkpictures
                   COMMENT "Drawing the vulnerability pictures")
# The toolbar's button pictures (resource 120 and the "TOOLBAR" strip) and the about box's
# picture "HVARD", by mkartwork.
set(GEN_ARTWORK ${GEN_DIR}/bitmaps/120.bmp ${GEN_DIR}/bitmaps/TOOLBAR.bmp ${GEN_DIR}/bitmaps/HVARD.bmp)
add_custom_command(OUTPUT ${GEN_ARTWORK}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${GEN_DIR}/bitmaps
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mkartwork> ${GEN_DIR}/bitmaps
                   DEPENDS mkartwork
                   COMMENT "Drawing the toolbar pictures and the about box's picture")
qt_add_resources(tenace_generated "generated" PREFIX "/" BASE ${GEN_DIR} FILES ${GEN_DECKS} ${GEN_PICTURES} ${GEN_ARTWORK})
# renderstates and renderpanel draw with the built-in decks and pictures.
foreach(tool renderstates renderpanel)
  if(TARGET ${tool})
    target_link_libraries(${tool} PRIVATE tenace_generated)
  endif()
endforeach()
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

# The cover and splash pictures of the bundled books, in the default working folder.
set(BOOK_PICTURES)
foreach(book "SAMPLE|Tenace Sampler" "PRIMER|Declarer Primer")
  string(REPLACE "|" ";" parts "${book}")
  list(GET parts 0 folder)
  list(GET parts 1 title)
  set(out ${PROJECT_BINARY_DIR}/work/hands/${folder}/${folder}.bmp ${PROJECT_BINARY_DIR}/work/hands/${folder}/sp${folder}.bmp)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/work/hands/${folder}
                     COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mkartwork> --book
                             ${PROJECT_BINARY_DIR}/work/hands/${folder} ${folder} "${title}"
                     DEPENDS mkartwork
                     COMMENT "Drawing the pictures of the book ${folder}")
  list(APPEND BOOK_PICTURES ${out})
endforeach()
add_custom_target(book_pictures ALL DEPENDS ${BOOK_PICTURES})

# The answer sounds "sounds\win0".."win8" and "lose0".."lose8" of the default working
# folder, by mksounds.
set(ANSWER_SOUNDS)
foreach(i RANGE 8)
  list(APPEND ANSWER_SOUNDS ${PROJECT_BINARY_DIR}/work/sounds/win${i}.wav ${PROJECT_BINARY_DIR}/work/sounds/lose${i}.wav)
endforeach()
add_custom_command(OUTPUT ${ANSWER_SOUNDS}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/work/sounds
                   COMMAND mksounds ${PROJECT_BINARY_DIR}/work/sounds
                   DEPENDS mksounds
                   COMMENT "Making the answer sounds")
add_custom_target(answer_sounds ALL DEPENDS ${ANSWER_SOUNDS})
