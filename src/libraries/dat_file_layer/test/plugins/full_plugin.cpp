// A DAT-file plug-in for the tests: a stream-type serializer and
// deserializer of the meta type "plugin/type", added by its initializer.
#include <vexo_file/plugin.h>
#include <vexo_file/serializers.h>

#include <memory>
#include <string>

namespace
{

class PluginTypeSerializer : public vexo_file::StreamTypeSerializer
{
public:
    std::string getMetaType() const override
    {
        return "plugin/type";
    }
    void serialize(const vexo_file::StreamType& type, vexo_file::OutputStream& stream) const override
    {
        stream << dynamic_cast<const vexo_file::PropertyStreamType&>(type).getMetaType();
    }
};

class PluginTypeDeserializer : public vexo_file::StreamTypeDeserializer
{
public:
    std::string getId() const override
    {
        return "plugin_type.serialization.vexo.cid";
    }
    void deserialize(vexo_file::InputStream& stream, vexo_file::PropertyStreamType& type) const override
    {
        std::string meta_type;
        stream >> meta_type;
        type.setMetaType(meta_type);
    }
};

const vexo_file::PluginInitializer initializer([]() {
    vexo_file::getObjects().push_back(std::make_shared<PluginTypeSerializer>());
    vexo_file::getObjects().push_back(std::make_shared<PluginTypeDeserializer>());
});

} // namespace

VEXO_FILE_PLUGIN_ENTRY_POINTS()

/// The plug-in's current set, for the tests.
extern "C" __attribute__((visibility("default"))) const void* pluginCurrentObjects()
{
    return &vexo_file::getObjects();
}
