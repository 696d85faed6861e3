// The view of a stream type that the stream-type serializers write and the
// deserializers fill: a meta type and named properties, all strings.
#ifndef VEXO_FILE_PROPERTY_STREAM_TYPE_H
#define VEXO_FILE_PROPERTY_STREAM_TYPE_H

#include <functional>
#include <string>
#include <utility>

namespace vexo_file
{

class PropertyStreamType
{
public:
    /// Called per property with the zero-terminated name, type and value.
    /// Nested properties have path names whose parts are joined by "/".
    using PropertyCallback = std::function<void(const char* name, const char* type, const char* value)>;

    virtual ~PropertyStreamType() = default;

    virtual void setMetaType(const std::string& name) = 0;
    virtual void setProperty(const std::string& name, const std::string& type, const std::string& value) = 0;
    virtual std::string getMetaType() const = 0;
    /// (type, value) of the property; std::runtime_error for a name the
    /// stream type does not have.
    virtual std::pair<std::string, std::string> getProperty(const std::string& name) const = 0;
    virtual void iterateProperties(const PropertyCallback& callback) const = 0;
};

} // namespace vexo_file

#endif // VEXO_FILE_PROPERTY_STREAM_TYPE_H
