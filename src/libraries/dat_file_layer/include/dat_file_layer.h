// The DAT file layer: include this for everything it offers.
#ifndef DAT_FILE_LAYER_H
#define DAT_FILE_LAYER_H

#include <vexo_file/base_reader.h>
#include <vexo_file/data_type.h>
#include <vexo_file/item_factories.h>
#include <vexo_file/media_description.h>
#include <vexo_file/object.h>
#include <vexo_file/plugin.h>
#include <vexo_file/property_stream_type.h>
#include <vexo_file/read_sample.h>
#include <vexo_file/reader.h>
#include <vexo_file/reader_factories.h>
#include <vexo_file/registries.h>
#include <vexo_file/sample_info_keys.h>
#include <vexo_file/sample_serializer_factory.h>
#include <vexo_file/serializers.h>
#include <vexo_file/standard_objects.h>
#include <vexo_file/stream_item.h>
#include <vexo_file/streams.h>
#include <vexo_file/write_sample.h>

#endif // DAT_FILE_LAYER_H
