// loadPlugin over real shared libraries: a plug-in with the entry points,
// one of another version, one without either, and paths that do not load.
#include <vexo_file/plugin.h>
#include <vexo_file/registries.h>

#include <vexo_file_test/test_stream_type.h>
#include <vexo_file_test/test_streams.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include <dlfcn.h>

namespace
{

using namespace vexo_file;

std::string loadFailure(const std::string& path)
{
    try
    {
        loadPlugin(path);
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "(loaded)";
}

// The plug-in's own current set, through its test entry point.
const void* pluginCurrentObjects()
{
    void* library = dlopen(VEXO_FILE_TEST_FULL_PLUGIN, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
    {
        return nullptr;
    }
    auto current = reinterpret_cast<const void* (*)()>(dlsym(library, "pluginCurrentObjects"));
    const void* result = current ? current() : nullptr;
    dlclose(library);
    return result;
}

TEST(PluginTest, PluginFillsTheCurrentSet)
{
    Objects host;
    loadPlugin(VEXO_FILE_TEST_FULL_PLUGIN);
    ASSERT_EQ(host.size(), 2u);
    EXPECT_EQ(pluginCurrentObjects(), &host);

    // The plug-in's objects are found by their classes across the library
    // boundary and work through the host's registries.
    const auto serializers = host.getAllOfType<StreamTypeSerializer>();
    const auto deserializers = host.getAllOfType<StreamTypeDeserializer>();
    ASSERT_EQ(serializers.size(), 1u);
    ASSERT_EQ(deserializers.size(), 1u);
    StreamTypeSerializers serializer_registry;
    serializer_registry.add(serializers[0]);
    StreamTypeDeserializers deserializer_registry;
    deserializer_registry.add(deserializers[0]);

    vexo_file_test::ByteOutputStream out;
    serializer_registry.serialize(vexo_file_test::TestStreamType("plugin/type"), out);
    BufferInputStream in(out.bytes.data(), out.bytes.size());
    vexo_file_test::TestStreamType read;
    deserializer_registry.Deserialize("plugin_type.serialization.vexo.cid", in, read);
    EXPECT_EQ(read.getMetaType(), "plugin/type");

    // Loading again runs the plug-in's callback again.
    loadPlugin(VEXO_FILE_TEST_FULL_PLUGIN);
    EXPECT_EQ(host.size(), 4u);
}

TEST(PluginTest, DestroyedHostSetIsForgottenByThePlugin)
{
    const void* host_address = nullptr;
    {
        Objects host;
        host_address = &host;
        loadPlugin(VEXO_FILE_TEST_FULL_PLUGIN);
        ASSERT_EQ(pluginCurrentObjects(), host_address);
    }
    EXPECT_NE(pluginCurrentObjects(), nullptr);
    EXPECT_NE(pluginCurrentObjects(), host_address);
    EXPECT_NE(static_cast<const void*>(&getObjects()), host_address);
}

TEST(PluginTest, LoadFailures)
{
    const std::string missing = testing::TempDir() + "dat_file_layer_no_such_plugin.so";
    std::remove(missing.c_str());
    const std::string not_a_library = testing::TempDir() + "dat_file_layer_not_a_library.so";
    std::ofstream(not_a_library) << "no shared library\n";

    const std::string wrong_version = "' does not provide the required version of the vexoFileSetObjects method."
                                      "This tool uses version  of the vexo_file library, the plugin was built "
                                      "with version ";
    struct Case
    {
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {VEXO_FILE_TEST_VERSION_ONLY_PLUGIN,
         "The shared library '" VEXO_FILE_TEST_VERSION_ONLY_PLUGIN + wrong_version + "2.4.0."},
        {VEXO_FILE_TEST_BARE_PLUGIN, "The shared library '" VEXO_FILE_TEST_BARE_PLUGIN + wrong_version + "0.5.0 or less."},
        {missing, "unable to load shared library '" + missing + "': " + missing +
                      ": cannot open shared object file: No such file or directory"},
        {not_a_library, "unable to load shared library '" + not_a_library + "': "},
    };
    Objects host;
    for (const Case& sample : cases)
    {
        SCOPED_TRACE(sample.path);
        const std::string text = loadFailure(sample.path);
        if (sample.path == not_a_library)
        {
            // The loader's own reason follows, in its words.
            EXPECT_EQ(text.substr(0, sample.text.size()), sample.text);
            EXPECT_GT(text.size(), sample.text.size());
        }
        else
        {
            EXPECT_EQ(text, sample.text);
        }
    }
    EXPECT_TRUE(host.empty());
    std::remove(not_a_library.c_str());
}

} // namespace
