/* Built by the MinGW compiler as the COFF symbol fuzzer's seed: a real
   program's headers, sections and symbol table, so that mutations start past
   the PE header checks. */
#include <stdio.h>

static int twice(int x) { return 2 * x; }

int thrice(int x) { return 3 * x; }

int main(int argc, char** argv) {
    (void)argv;
    printf("%d\n", twice(argc) + thrice(argc));
    return 0;
}
