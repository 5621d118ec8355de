/* stb_truetype compiled here, under the fuzzer's instrumentation, instead of from the system library: a read
   past the font that the checks miss is then reported where it happens. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
