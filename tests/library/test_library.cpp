// A small shared library for the tests of direct library calls (libmvtest.so). Plain
// C entry points taking and returning 32-bit integers and pointers, as the functions
// programs declare.
#include <cstdint>

extern "C" {

int32_t mv_answer() { return 42; }

int32_t mv_minus_one() { return -1; }

// Each argument weighted by its position, so that a swapped order shows.
int32_t mv_weighted12(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7, int32_t a8,
                      int32_t a9, int32_t a10, int32_t a11, int32_t a12) {
  return a1 * 1 + a2 * 2 + a3 * 3 + a4 * 4 + a5 * 5 + a6 * 6 + a7 * 7 + a8 * 8 + a9 * 9 + a10 * 10 + a11 * 11 +
         a12 * 12;
}

// Writes "A", "B", ... into count bytes of the buffer; returns count.
int32_t mv_fill(char* buffer, int32_t count) {
  for (int32_t i = 0; i < count; ++i) buffer[i] = static_cast<char>('A' + i % 26);
  return count;
}

}  // extern "C"
