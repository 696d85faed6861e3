// The DAT container library: include this for everything it offers.
#ifndef IFHD_FILE_H
#define IFHD_FILE_H

#include <ifhd/byte_order.h>
#include <ifhd/end_of_file.h>
#include <ifhd/recovery.h>
#include <ifhd/versions.h>
#include <ifhd/v201_v301/additional.h>
#include <ifhd/v201_v301/format.h>
#include <ifhd/v201_v301/record_byte_order.h>
#include <ifhd/v201_v301/records.h>
#include <ifhd/v201_v301/time_format.h>
#include <ifhd/v201_v301/index_write_table.h>
#include <ifhd/v201_v301/indexed_file.h>
#include <ifhd/v201_v301/indexed_file_functions.h>
#include <ifhd/v201_v301/indexed_file_writer.h>
#include <ifhd/v400/indexed_file_writer.h>
#include <ifhd/v500/indexed_file_writer.h>
#include <ifhd/v201_v301/index_read_table.h>
#include <ifhd/v201_v301/indexed_file_reader.h>
#include <ifhd/v400/indexed_file_reader.h>
#include <ifhd/v500/indexed_file_reader.h>
#include <ifhd/v100/indexed_file_v100.h>
#include <ifhd/v100/indexed_file_reader_v100.h>
#include <ifhd/v110/indexed_file_v110.h>
#include <ifhd/v110/indexed_file_reader_v110.h>

#include <utils5ext/file.h>
#include <utils5ext/file_ring_buffer.h>
#include <utils5ext/file_functions.h>
#include <utils5ext/page_aligned_memory.h>
#include <utils5ext/write_error.h>
#include <utils5ext/write_combining_buffer.h>
#include <utils5ext/writeback_starter.h>

#endif // IFHD_FILE_H
