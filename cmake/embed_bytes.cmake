# Writes the bytes of INPUT as a C++ initializer list ("0x89,0x50,...") to
# OUTPUT, for an array defined around an #include of it. Rewrites OUTPUT only
# when its content changes, so unchanged images rebuild nothing.
#   cmake -DINPUT=picture.png -DOUTPUT=picture.png.inc -P embed_bytes.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.new" "${bytes}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
