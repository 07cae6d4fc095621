# One manual page completed (cmake -P): the settings keys as the program lists
# them (punktomat --klucze, from the settings table, so the page cannot drift
# from it) in place of the line `.\" KLUCZE`, and the presets folder of the
# prefix in place of the token PUNKTOMAT_PRESETS_TOKEN.
#   -DTEMPLATE=configured page  -DOUT=page
#   [-DPROGRAM=punktomat]  (keys; without it the template already has them)
#   [-DPRESETS=folder]     (without it the token stays, for the install step)
file(READ "${TEMPLATE}" page)
if(DEFINED PROGRAM)
  execute_process(COMMAND "${PROGRAM}" --klucze OUTPUT_VARIABLE keys RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --klucze failed")
  endif()
  # Lines of roff text: a backslash doubled, a minus sign escaped, a line that
  # would start with a control character guarded.
  string(REPLACE "\\" "\\\\" keys "${keys}")
  string(REPLACE "-" "\\-" keys "${keys}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" keys "${keys}")
  string(REGEX REPLACE "\n$" "" keys "${keys}")
  string(REPLACE ".\\\" KLUCZE" "${keys}" page "${page}")
endif()
if(DEFINED PRESETS)
  string(REPLACE "-" "\\-" PRESETS "${PRESETS}")
  string(REPLACE "PUNKTOMAT_PRESETS_TOKEN" "${PRESETS}" page "${page}")
endif()
file(WRITE "${OUT}" "${page}")
