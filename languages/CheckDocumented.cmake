# Fails unless each example file appears whole in the page that users copy it from.
# Usage: cmake -DPAGE=<doc/languages.md> -DEXAMPLES=<file;...> -P CheckDocumented.cmake
file(READ "${PAGE}" page)
foreach(example IN LISTS EXAMPLES)
  file(READ "${example}" text)
  string(FIND "${page}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} does not show ${example} as it is: copy the file into its block")
  endif()
endforeach()
