// Umbrella header of the DAT container library.
#ifndef IFHD_FILE_H
#define IFHD_FILE_H

#include <utils5ext/file.h>
#include <utils5ext/file_functions.h>
#include <utils5ext/page_aligned_memory.h>
#include <utils5ext/write_error.h>

#endif // IFHD_FILE_H
