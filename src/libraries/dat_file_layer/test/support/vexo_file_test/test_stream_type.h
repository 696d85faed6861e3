// A plain stream type for the file layer's tests: a meta type and properties
// in the order they were first set.
#ifndef VEXO_FILE_TEST_TEST_STREAM_TYPE_H
#define VEXO_FILE_TEST_TEST_STREAM_TYPE_H

#include <vexo_file/property_stream_type.h>
#include <vexo_file/stream_item.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vexo_file_test
{

// Keeps a stream type in memory as a meta type name and a list of name, type and value strings.
// Setters and the constructor fill the list; getProperty looks up one name and iterateProperties
// reports them all in list order, so output written from it is predictable. OpaqueStreamType
// offers no properties, for the paths that must cope with that.
struct TestProperty
{
    std::string name;
    std::string type;
    std::string value;

    bool operator==(const TestProperty& other) const
    {
        return name == other.name && type == other.type && value == other.value;
    }
};

class TestStreamType : public vexo_file::StreamType, public vexo_file::PropertyStreamType
{
public:
    TestStreamType() = default;
    // Takes the list as it is, without merging equal names. With duplicates, setProperty and
    // getProperty use the first one, while iterateProperties reports them all.
    explicit TestStreamType(std::string meta_type, std::vector<TestProperty> properties = {})
        : _meta_type(std::move(meta_type)), _properties(std::move(properties))
    {
    }

    void setMetaType(const std::string& name) override
    {
        _meta_type = name;
    }

    /// Replaces a property of the same name in place, else appends.
    void setProperty(const std::string& name, const std::string& type, const std::string& value) override
    {
        for (TestProperty& property : _properties)
        {
            if (property.name == name)
            {
                property.type = type;
                property.value = value;
                return;
            }
        }
        _properties.push_back({name, type, value});
    }

    std::string getMetaType() const override
    {
        return _meta_type;
    }

    std::pair<std::string, std::string> getProperty(const std::string& name) const override
    {
        for (const TestProperty& property : _properties)
        {
            if (property.name == name)
            {
                return {property.type, property.value};
            }
        }
        // A missing name is an error and not an empty pair, so it cannot be confused with a
        // property whose value is empty.
        throw std::runtime_error("no property '" + name + "'");
    }

    void iterateProperties(const PropertyCallback& callback) const override
    {
        for (const TestProperty& property : _properties)
        {
            // The pointers belong to the stored strings; a callback that keeps the text has to
            // copy it. Text behind an inner zero is not visible this way.
            callback(property.name.c_str(), property.type.c_str(), property.value.c_str());
        }
    }

    const std::vector<TestProperty>& getProperties() const
    {
        return _properties;
    }

private:
    std::string _meta_type;
    std::vector<TestProperty> _properties;
};

/// A stream type that cannot be serialized: it is no PropertyStreamType.
class OpaqueStreamType : public vexo_file::StreamType
{
};

} // namespace vexo_file_test

#endif // VEXO_FILE_TEST_TEST_STREAM_TYPE_H
