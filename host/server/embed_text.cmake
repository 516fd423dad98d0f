# Writes a C++ source holding a text file as one character array:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=kName -P embed_text.cmake
file(READ "${INPUT}" text)
string(FIND "${text}" ")crimzor_text\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the closing mark of the embedding")
endif()
file(WRITE "${OUTPUT}.new" "// Written by embed_text.cmake from ${INPUT}; edit that file instead.\nnamespace simhost {\nextern const char ${NAME}[];\nconst char ${NAME}[] = R\"crimzor_text(${text})crimzor_text\";\n}  // namespace simhost\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
