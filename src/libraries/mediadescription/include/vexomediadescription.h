// The media-description library: sample layouts described in code, their
// DDL text, stream types of the meta type "vexo/default" that carry a DDL
// description, and codecs over samples of such streams.
#ifndef VEXOMEDIADESCRIPTION_H
#define VEXOMEDIADESCRIPTION_H

#include <vexomediadescription/type_reflection.h>
#include <vexomediadescription/ddl_printer.h>
#include <vexomediadescription/dumper.h>
#include <vexomediadescription/stream_meta_type_default.h>
#include <vexomediadescription/sample_codec.h>
#include <vexomediadescription/media_description_type.h>

#endif // VEXOMEDIADESCRIPTION_H
