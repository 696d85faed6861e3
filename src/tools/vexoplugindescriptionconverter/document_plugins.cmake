# Documents plug-ins from their descriptions (cmake -P, run by the target
# vexo_docs):
#   cmake -DCONVERTER=... -DHELP_PAGES=... -DPAGE_TRANSFORM=... -DDOXYGEN=...
#         -DDOXYFILE=... -DDESCRIPTION_PAGE=...
#         -DDESCRIPTIONS="a.plugindescription|b..." -DOUTPUT=<folder>
#         -P document_plugins.cmake
# writes below <folder>/doc:
#   pages/<page>.dox, pages/mainpage.dox  the converter's pages and a main page
#                                         listing them by plug-in
#   pages/<plug-in>_help.dox              the pages the components' help links
#                                         name ("page_<plug-in>_plugin" with
#                                         "section_<class>" anchors), each
#                                         linking to the component pages
#   vexo_html/                            doxygen's HTML of them
#   doxygen_warnings.log                  doxygen's warnings
#   <plug-in>_description.html            the description itself, through
#                                         page_transform
foreach(variable CONVERTER HELP_PAGES PAGE_TRANSFORM DOXYGEN DOXYFILE DESCRIPTION_PAGE DESCRIPTIONS OUTPUT)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "document_plugins.cmake: ${variable} is not set")
  endif()
endforeach()

set(doc ${OUTPUT}/doc)
set(pages ${doc}/pages)
file(REMOVE_RECURSE ${pages} ${doc}/vexo_html ${doc}/descriptions)
file(MAKE_DIRECTORY ${pages} ${doc}/descriptions)

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}${error}")
  endif()
endfunction()

string(REPLACE "|" ";" descriptions "${DESCRIPTIONS}")
set(mainpage "/**\n\\mainpage vexo plug-ins\n")
foreach(description IN LISTS descriptions)
  get_filename_component(plugin ${description} NAME_WE)
  set(subpages ${doc}/descriptions/${plugin}.subpages)
  run_step("the pages of ${plugin}" ${CONVERTER} --description ${description} --dir ${pages} --subpages ${subpages})
  # A list item per page; doxygen names each link after its page's title
  # (the label that follows an identifier unquoted would show once more).
  file(STRINGS ${subpages} lines)
  set(list "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\\\\subpage ([^ ]+).*$" "- \\\\subpage \\1" item "${line}")
    string(APPEND list "${item}\n")
  endforeach()
  set(help ${pages}/${plugin}_help.dox)
  run_step("the help pages of ${plugin}" ${HELP_PAGES} --description ${description} --file ${help})
  file(STRINGS ${help} lines REGEX "^\\\\page ")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\\\\page ([^ ]+).*$" "- \\\\subpage \\1" item "${line}")
    string(APPEND list "${item}\n")
  endforeach()
  string(APPEND mainpage "\\section plugins_${plugin} ${plugin}.vexoplugin\n"
    "<a href=\"../${plugin}_description.html\">The description file</a>\n\n" "${list}\n")

  set(includes ${doc}/descriptions/${plugin})
  file(MAKE_DIRECTORY ${includes})
  file(COPY_FILE ${description} ${includes}/plugin.plugindescription)
  run_step("the description page of ${plugin}"
    ${PAGE_TRANSFORM} -p ${includes} ${DESCRIPTION_PAGE} ${doc}/${plugin}_description.html)
endforeach()
string(APPEND mainpage "*/\n")
file(WRITE ${pages}/mainpage.dox "${mainpage}")

set(ENV{VEXO_DOX_INPUT} ${pages})
set(ENV{VEXO_DOX_OUTPUT} ${OUTPUT})
set(ENV{VEXO_DOX_WARNINGS} ${doc}/doxygen_warnings.log)
run_step("doxygen" ${DOXYGEN} ${DOXYFILE})
message(STATUS "plug-in pages: ${doc}/vexo_html/index.html")
