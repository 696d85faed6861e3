// Descriptions built in code for the description and repair tests.
#ifndef DDL_TEST_DESCRIPTION_SUPPORT_H
#define DDL_TEST_DESCRIPTION_SUPPORT_H

#include <ddl.h>

#include <memory>
#include <string>
#include <vector>

namespace ddl_test
{

/// The entries of a container, for comparing containers by pointer.
template <typename T>
std::vector<const T*> entries(const ddl::DDLContainer<T>& container)
{
    return std::vector<const T*>(container.begin(), container.end());
}

inline ddl::DDLHeader* makeHeader(const ddl::DDLVersion& version)
{
    return new ddl::DDLHeader(version, "author", ku_util::datetime::Date(2020, 1, 1),
                              ku_util::datetime::Date(2020, 1, 2), "description");
}

/// An initialised description with empty containers of the given order
/// kind.
inline std::unique_ptr<ddl::DDLDescription>
makeDescription(const ddl::DDLVersion& version = ddl::DDLVersion(4, 0), bool merge_defaults = false,
                bool sorted = true)
{
    return std::unique_ptr<ddl::DDLDescription>(new ddl::DDLDescription(
        makeHeader(version), ddl::DDLContainer<ddl::DDLUnit>(sorted),
        ddl::DDLContainer<ddl::DDLBaseunit>(sorted), ddl::DDLContainer<ddl::DDLPrefix>(sorted),
        ddl::DDLContainer<ddl::DDLDataType>(sorted), ddl::DDLContainer<ddl::DDLComplex>(sorted),
        ddl::DDLContainer<ddl::DDLStream>(sorted), ddl::DDLContainer<ddl::DDLEnum>(sorted),
        merge_defaults));
}

/// A data type of level 1 with a description text that tells copies apart.
inline ddl::DDLDataType* makeDataType(const std::string& name, const std::string& description,
                                      int creation_level = 1)
{
    return new ddl::DDLDataType(name, 8, nullptr, description, ddl::DDLAlignment::e1, 1,
                                creation_level);
}

/// A struct with one element of the given type.
inline ddl::DDLComplex* makeStruct(const std::string& name, ddl::IDDLDataType* element_type,
                                   ddl::IDDLUnit* element_unit = nullptr)
{
    ddl::DDLComplex* ddl_struct = new ddl::DDLComplex(name, 1);
    if (element_type != nullptr)
    {
        ddl_struct->addElement(new ddl::DDLElement(element_type, "value", 0, 1,
                                                   ddl::DDLByteorder::e_le, ddl::DDLAlignment::e1,
                                                   element_unit));
    }
    return ddl_struct;
}

} // namespace ddl_test

#endif // DDL_TEST_DESCRIPTION_SUPPORT_H
