// Descriptions built in code for the inspector tests, and the check of an
// inspection's result and suggestions.
#ifndef DDL_TEST_INSPECTOR_SUPPORT_H
#define DDL_TEST_INSPECTOR_SUPPORT_H

#include "description_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ddl_test
{

/// An empty description, by default with the predefined types of 4.1.
inline std::unique_ptr<ddl::DDLDescription>
inspectable(const ddl::DDLVersion& version = ddl::DDLVersion(4, 1), bool merge_defaults = true)
{
    return makeDescription(version, merge_defaults);
}

/// An element of the type of that name in the description (data type,
/// struct or enum; none when there is no such type).
inline ddl::DDLElement* element(ddl::DDLDescription& description, const std::string& name,
                                const std::string& type, uint32_t byte_pos,
                                uint32_t array_size = 1,
                                const std::string& array_size_source = std::string())
{
    ddl::IDDLDataType* type_object = description.getDataTypeByName(type);
    if (type_object == nullptr)
    {
        type_object = description.getStructByName(type);
    }
    if (type_object == nullptr)
    {
        type_object = description.getEnumByName(type);
    }
    return new ddl::DDLElement(type_object, name, byte_pos, array_size, ddl::DDLByteorder::e_le,
                               ddl::DDLAlignment::e1, nullptr, 0, 0, std::string(), std::string(),
                               array_size_source);
}

typedef std::vector<std::pair<std::string, ddl::ImporterMsgSeverity>> Suggestions;

inline Suggestions suggestions(const ddl::DDLInspector& inspector)
{
    Suggestions result;
    for (const ddl::ImporterMsg& message : inspector.getSuggestions())
    {
        result.emplace_back(message.text, message.severity);
    }
    return result;
}

inline void expectInspection(const ddl::Result& result, const ddl::DDLInspector& inspector,
                             const ddl::Result& code, const Suggestions& expected)
{
    EXPECT_EQ(result.getErrorCode(), code.getErrorCode());
    EXPECT_EQ(suggestions(inspector), expected);
}

} // namespace ddl_test

#endif // DDL_TEST_INSPECTOR_SUPPORT_H
