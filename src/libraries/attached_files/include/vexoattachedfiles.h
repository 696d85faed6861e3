// Files attached to recordings: the archive writer, the stream over a byte
// range of a file and the extraction with the tags.
#ifndef VEXOATTACHEDFILES_H
#define VEXOATTACHEDFILES_H

#include <vexoattachedfiles/attached_files_extraction.h>
#include <vexoattachedfiles/file_archiver.h>
#include <vexoattachedfiles/file_stream_wrapper.h>

#endif // VEXOATTACHEDFILES_H
