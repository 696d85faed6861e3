// Small tour of the utility library.
#include <vexo_util.h>

#include <cstdio>

int main()
{
    std::printf("vexo utility library: tSize is %zu bytes\n", sizeof(tSize));
    return 0;
}
