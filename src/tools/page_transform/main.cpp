// page_transform [-p <folder>] <source> <destination>
#include "page_transform_command_line.h"

int main(int argc, char** argv)
{
    return page_transform::run(argc, argv);
}
