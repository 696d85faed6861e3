// DDL texts built from small pieces for the compare and inspector tests.
#ifndef DDL_TEST_COMPARE_SUPPORT_H
#define DDL_TEST_COMPARE_SUPPORT_H

#include "import_support.h"

#include <ddl.h>

#include <gtest/gtest.h>

#include <string>

namespace ddl_test
{

/// A 4.00 element at bytepos; extra is added to the element's attributes.
inline std::string element(const std::string& name, const std::string& type, int bytepos,
                           const std::string& extra = "", const std::string& arraysize = "1",
                           const std::string& alignment = "1", const std::string& byteorder = "LE")
{
    return "<element name=\"" + name + "\" type=\"" + type + "\" arraysize=\"" + arraysize +
           "\"" + extra + "><serialized bytepos=\"" + std::to_string(bytepos) +
           "\" byteorder=\"" + byteorder + "\"/><deserialized alignment=\"" + alignment +
           "\"/></element>";
}

inline std::string structText(const std::string& name, const std::string& elements,
                              const std::string& extra = "")
{
    return "<struct name=\"" + name + "\" version=\"1\" alignment=\"1\"" + extra + ">" +
           elements + "</struct>";
}

/// A whole 4.00 document with the given groups (empty ones where none).
inline std::string ddlText(const std::string& structs, const std::string& enums = "",
                           const std::string& datatypes = "", const std::string& units = "",
                           const std::string& streams = "")
{
    return document("4.00", "<units>" + units + "</units><datatypes>" + datatypes +
                                "</datatypes><enums>" + enums + "</enums><structs>" + structs +
                                "</structs><streams>" + streams + "</streams>");
}

/// The code, the result's own description and label, and the last DDL
/// error's text all tell of one failure.
inline void expectFailure(const ddl::Result& result, const ddl::Result& code,
                          const std::string& message)
{
    EXPECT_EQ(result.getErrorCode(), code.getErrorCode());
    EXPECT_EQ(std::string(result.getDescription()), message);
    EXPECT_EQ(std::string(ddl::DDLError::getLastDDLErrorDescription()), message);
    EXPECT_EQ(ddl::DDLError::getLastDDLErrorCode().getErrorCode(), code.getErrorCode());
}

/// Success when message is empty, else the failure it describes.
inline void expectOutcome(const ddl::Result& result, const ddl::Result& code,
                          const std::string& message)
{
    if (message.empty())
    {
        EXPECT_EQ(result.getErrorCode(), 0) << result.getDescription();
    }
    else
    {
        expectFailure(result, code, message);
    }
}

} // namespace ddl_test

#endif // DDL_TEST_COMPARE_SUPPORT_H
