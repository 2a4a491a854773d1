# Writes the help tables of data/help/*.tsv (UTF-8) as raw string literals into one source
# file; the compiler's CP932 execution character set makes them the program's own text, and a
# character that CP932 cannot hold stops the build. Called by the build with DIR and OUT.
file(GLOB files ${DIR}/*.tsv)
list(SORT files)
set(body "// Generated from data/help/*.tsv by scripts/embed_help.cmake: edit the tables, not this file.\n")
string(APPEND body "#include \"help/help_data.h\"\n\nnamespace help {\n\nconst HelpTable kHelpTables[] = {\n")
set(count 0)
foreach(f ${files})
  get_filename_component(name ${f} NAME_WE)
  file(READ ${f} text)
  string(APPEND body "    {\"${name}\", R\"TOLVAHELP(${text})TOLVAHELP\"},\n")
  math(EXPR count "${count} + 1")
endforeach()
string(APPEND body "};\nconst int kHelpTableCount = ${count};\n\n}  // namespace help\n")
# Rewritten only when changed, so that an unchanged table compiles nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL body)
    return()
  endif()
endif()
file(WRITE ${OUT} "${body}")
