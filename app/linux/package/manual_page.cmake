# Writes Kelvane's manual page from the built program's own --help and --version (help2man, in
# the C locale), with the sections --help cannot give from Kelvane.h2m. The paragraph that
# begins "Exit status:" becomes the EXIT STATUS section, where readers of manual pages look.
#   cmake -DPROGRAM=... -DINCLUDE=... -DOUTPUT=... -DHELP2MAN=... -DEPOCH=... -P manual_page.cmake
foreach(variable PROGRAM INCLUDE OUTPUT HELP2MAN EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "manual_page.cmake needs -D${variable}=")
  endif()
endforeach()

# The date on the page is the release's, so the same sources make the same page.
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
set(ENV{LC_ALL} "C.UTF-8")
unset(ENV{LANGUAGE})
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1 --include=${INCLUDE} --output=${OUTPUT}.raw ${PROGRAM}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}: ${result}")
endif()
file(READ ${OUTPUT}.raw page)
file(REMOVE ${OUTPUT}.raw)

# The exit statuses: a paragraph "Exit status: ..." up to the next request that starts a block.
string(REGEX MATCH "\n\\.PP\nExit status: [^.][^\n]*(\n[^.][^\n]*)*" statuses "${page}")
# Without that paragraph the page stays as help2man wrote it; the manual-page test then says the
# section is missing.
if(NOT statuses STREQUAL "")
  string(REPLACE "${statuses}" "" page "${page}")
  string(REGEX REPLACE "^\n\\.PP\nExit status: " "" statuses "${statuses}")
  string(REPLACE "\n.SH FILES\n" "\n.SH \"EXIT STATUS\"\n${statuses}\n.SH FILES\n" page "${page}")
endif()
file(WRITE ${OUTPUT} "${page}")
