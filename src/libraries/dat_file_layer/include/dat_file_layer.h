// The DAT file layer: include this for everything it offers.
#ifndef DAT_FILE_LAYER_H
#define DAT_FILE_LAYER_H

#include <vexo_file/base_reader.h>
#include <vexo_file/compat_indexed_file_writer.h>
#include <vexo_file/compatibility_postfix.h>
#include <vexo_file/data_type.h>
#include <vexo_file/extension_stream.h>
#include <vexo_file/item_factories.h>
#include <vexo_file/journal.h>
#include <vexo_file/media_description.h>
#include <vexo_file/object.h>
#include <vexo_file/plugin.h>
#include <vexo_file/property_stream_type.h>
#include <vexo_file/read_sample.h>
#include <vexo_file/reader.h>
#include <vexo_file/reader_factories.h>
#include <vexo_file/recover.h>
#include <vexo_file/registries.h>
#include <vexo_file/sample_info_keys.h>
#include <vexo_file/sample_serializer_factory.h>
#include <vexo_file/serializers.h>
#include <vexo_file/standard_objects.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/streams.h>
#include <vexo_file/vexo2/media_sample_serializers.h>
#include <vexo_file/vexo2/media_type_serializers.h>
#include <vexo_file/vexo3/media_description_serializers.h>
#include <vexo_file/vexo3/sample_copy_serializer.h>
#include <vexo_file/vexo3/sample_info.h>
#include <vexo_file/vexo3/stream_type_serializer.h>
#include <vexo_file/write_sample.h>
#include <vexo_file/writer.h>
#include <vexo_file/writer_finished.h>

#endif // DAT_FILE_LAYER_H
