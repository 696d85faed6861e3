// Helpers of the property value and conversion tests: every value type by
// a label, a source value whose answers a test sets up, and the slot of a
// virtual member function.
#ifndef VEXOBASE_TEST_PROPERTY_TEST_SUPPORT_H
#define VEXOBASE_TEST_PROPERTY_TEST_SUPPORT_H

#include <vexobase/property_value.h>
#include <vexobase/vexo_memory.h>
#include <vexobase/vexo_string.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace property_test
{

using vexo::base::ant::IPropertyValue;
using vexo::base::ant::IRawMemory;
using vexo::base::ant::IString;
using vexo::base::ant::property_value;
using vexo::base::ant::vexo_memory;
using vexo::base::ant::vexo_string;
using vexo_util::cMemoryBlock;
using vexo_util::cString;

// Carries a type as an ordinary argument. A generic lambda gets it back with typename
// decltype(oTag)::type, so no value of T has to be built just to pass the type on.
template <typename T>
struct type_tag
{
    typedef T type;
};

/// Every value type, by the label that the tables use: the type name, but
/// "std::string" for the standard string (whose type name is "cString").
inline const std::vector<std::string>& AllLabels()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid for
    // the rest of the tests. Each label needs a branch in ForType; one added here alone makes
    // ForType report a failure.
    static const std::vector<std::string> s_lstLabels = {"tBool",
                                                         "tInt8",
                                                         "tUInt8",
                                                         "tInt16",
                                                         "tUInt16",
                                                         "tInt32",
                                                         "tUInt32",
                                                         "tInt64",
                                                         "tUInt64",
                                                         "tFloat32",
                                                         "tFloat64",
                                                         "cString",
                                                         "std::string",
                                                         "cFilename",
                                                         "cFilepath",
                                                         "cFilenameList",
                                                         "cFilepathList",
                                                         "tNanoSeconds",
                                                         "tree_node_property",
                                                         "attached_config"};
    return s_lstLabels;
}

/// Calls @p fnCall with the tag of the value type of @p strLabel.
template <typename FN>
void ForType(const std::string& strLabel, FN&& fnCall)
{
    namespace base = vexo::base;
    // Turns a label known at run time into a type known at compile time. All branches are
    // instantiated, so fnCall must compile for each type even if a test uses one label. An unknown
    // label adds a test failure and fnCall is not called.
    if (strLabel == "tBool")
        fnCall(type_tag<tBool>());
    else if (strLabel == "tInt8")
        fnCall(type_tag<tInt8>());
    else if (strLabel == "tUInt8")
        fnCall(type_tag<tUInt8>());
    else if (strLabel == "tInt16")
        fnCall(type_tag<tInt16>());
    else if (strLabel == "tUInt16")
        fnCall(type_tag<tUInt16>());
    else if (strLabel == "tInt32")
        fnCall(type_tag<tInt32>());
    else if (strLabel == "tUInt32")
        fnCall(type_tag<tUInt32>());
    else if (strLabel == "tInt64")
        fnCall(type_tag<tInt64>());
    else if (strLabel == "tUInt64")
        fnCall(type_tag<tUInt64>());
    else if (strLabel == "tFloat32")
        fnCall(type_tag<tFloat32>());
    else if (strLabel == "tFloat64")
        fnCall(type_tag<tFloat64>());
    else if (strLabel == "cString")
        fnCall(type_tag<vexo_util::cString>());
    else if (strLabel == "std::string")
        fnCall(type_tag<std::string>());
    else if (strLabel == "cFilename")
        fnCall(type_tag<vexo_util::cFilename>());
    else if (strLabel == "cFilepath")
        fnCall(type_tag<vexo_util::cFilepath>());
    else if (strLabel == "cFilenameList")
        fnCall(type_tag<vexo_util::cFilenameList>());
    else if (strLabel == "cFilepathList")
        fnCall(type_tag<vexo_util::cFilepathList>());
    else if (strLabel == "tNanoSeconds")
        fnCall(type_tag<base::flash::tNanoSeconds>());
    else if (strLabel == "tree_node_property")
        fnCall(type_tag<base::elasto::tree_node_property_type>());
    else if (strLabel == "attached_config")
        fnCall(type_tag<base::ant::property_attached_configuration_type>());
    else
        ADD_FAILURE() << "no value type labelled " << strLabel;
}

/// A default-valued property_value of the labelled type.
inline std::unique_ptr<IPropertyValue> MakeValue(const std::string& strLabel)
{
    // Stays null when ForType does not know the label, since the lambda that fills it is then
    // never run.
    std::unique_ptr<IPropertyValue> pValue;
    ForType(strLabel,
            [&](auto oTag) { pValue.reset(new property_value<typename decltype(oTag)::type>()); });
    return pValue;
}

/// A value of the labelled type parsed from @p strText.
inline std::unique_ptr<IPropertyValue> MakeValue(const std::string& strLabel,
                                                 const std::string& strText)
{
    std::unique_ptr<IPropertyValue> pValue = MakeValue(strLabel);
    const tResult oResult = pValue->FromString(vexo_string<const tChar>(strText.c_str()));
    // A non-fatal check, because ASSERT_TRUE cannot be used in a function that returns a value.
    // After a failed parse the value is still returned, and the message shows which label and text
    // were involved.
    EXPECT_TRUE(oResult.IsOk()) << strLabel << " from " << strText;
    return pValue;
}

inline std::string TextOf(const IPropertyValue& oValue)
{
    std::string strText;
    // The adapter wraps a pointer to strText, so ToString writes straight into the local string.
    // If the query fails, the test is marked as failed and the string is returned as it stands.
    const tResult oResult = oValue.ToString(vexo_string<std::string>(&strText));
    EXPECT_TRUE(oResult.IsOk());
    return strText;
}

inline std::string TypeOf(const IPropertyValue& oValue)
{
    std::string strType;
    const tResult oResult = oValue.GetType(vexo_string<std::string>(&strType));
    EXPECT_TRUE(oResult.IsOk());
    return strType;
}

// Copies the bytes out of the memory block, so the result does not depend on the block, which ends
// with this function. A value that writes nothing gives an empty vector.
inline std::vector<std::uint8_t> RawOf(const IPropertyValue& oValue)
{
    cMemoryBlock oBlock;
    const tResult oResult = oValue.ToRaw(vexo_memory<cMemoryBlock>(&oBlock));
    EXPECT_TRUE(oResult.IsOk());
    const std::uint8_t* pBytes = static_cast<const std::uint8_t*>(oBlock.GetPtr());
    return std::vector<std::uint8_t>(pBytes, pBytes + oBlock.GetSize());
}

// Gives the bytes of the object as they lie in memory, including any padding and in the byte order
// of the machine: a 32-bit 1 is 01 00 00 00 on a little-endian one. T must be trivially copyable
// for memcpy to be valid.
template <typename T>
std::vector<std::uint8_t> BytesOf(const T& oValue)
{
    std::vector<std::uint8_t> oBytes(sizeof(T));
    std::memcpy(oBytes.data(), &oValue, sizeof(T));
    return oBytes;
}

/**
 * A source value whose type name, raw block and text a test chooses, that
 * can fail or throw in each query and counts the queries.
 */
class cSourceValue : public IPropertyValue
{
public:
    // Chosen separately for the type, raw and text queries through the public members below. All
    // three start as Answer, so a test sets only the one it wants to disturb.
    enum tBehaviour
    {
        Answer,
        Fail,
        Throw
    };

    cSourceValue(std::string strType, std::vector<std::uint8_t> oRaw, std::string strText)
        : m_strType(std::move(strType)), m_oRaw(std::move(oRaw)), m_strText(std::move(strText))
    {
    }

    tResult FromRaw(const IRawMemory&) override { return ERR_NOT_IMPL; }

    tResult ToRaw(IRawMemory&& oRawValue) const override
    {
        // Counted before the behaviour is looked at, so failing and throwing queries are included
        // in the number.
        ++m_nToRawCalls;
        // The three queries fail with different codes: ERR_NOT_SUPPORTED for raw, ERR_FAILED for
        // the type and ERR_NOACCESS for the text. A test can thus tell which query an error came
        // from.
        if (m_eRaw == Fail)
            return ERR_NOT_SUPPORTED;
        if (m_eRaw == Throw)
            throw std::runtime_error("raw query");
        // Succeeds without calling Set, so the destination keeps whatever it held before. RawOf
        // starts with a fresh block and therefore returns no bytes.
        if (m_oRaw.empty())
            return ERR_NOERROR;
        return oRawValue.Set(m_oRaw.data(), m_oRaw.size());
    }

    // Unlike the raw and text queries, this one is not counted.
    tResult GetType(IString&& strType) const override
    {
        if (m_eType == Fail)
            return ERR_FAILED;
        if (m_eType == Throw)
            throw std::runtime_error("type query");
        return strType.Set(m_strType.c_str());
    }

    tResult Set(const IPropertyValue&) override { return ERR_NOT_IMPL; }

    tResult FromString(const IString&) override { return ERR_NOT_IMPL; }

    tResult ToString(IString&& strValue) const override
    {
        ++m_nToStringCalls;
        if (m_eText == Fail)
            return ERR_NOACCESS;
        if (m_eText == Throw)
            throw std::runtime_error("text query");
        return strValue.Set(m_strText.c_str());
    }

    std::string m_strType;
    std::vector<std::uint8_t> m_oRaw;
    std::string m_strText;
    tBehaviour m_eType = Answer;
    tBehaviour m_eRaw = Answer;
    tBehaviour m_eText = Answer;
    // The counters are mutable because ToRaw and ToString are const and still have to count.
    mutable int m_nToRawCalls = 0;
    mutable int m_nToStringCalls = 0;
};

/// Slot of a virtual member function, read from its pointer-to-member form
/// (Itanium C++ ABI).
template <typename MemberFunction>
std::size_t SlotOf(MemberFunction pFunction)
{
    // The two words of a member pointer in this ABI: the function part and the adjustment of the
    // this pointer.
    struct tRepresentation
    {
        std::uintptr_t nPointer;
        std::ptrdiff_t nAdjustment;
    } oRepresentation;
    // Stops the build where member pointers have another size, since the copy below would then
    // read the wrong layout.
    static_assert(sizeof(pFunction) == sizeof(oRepresentation), "two-word member pointers");
    std::memcpy(&oRepresentation, &pFunction, sizeof(oRepresentation));
#if defined(__aarch64__) || defined(__arm__)
    // The ARM variant marks a virtual function in the adjustment.
    EXPECT_EQ(oRepresentation.nAdjustment & 1, 1);
    // Here the first word is the plain byte offset into the table: 24 with 8-byte pointers is slot
    // 3.
    return oRepresentation.nPointer / sizeof(void*);
#else
    // Outside ARM a virtual function is stored as its byte offset plus 1, so the lowest bit must
    // be set. With 8-byte pointers slot 3 is stored as 25, and (25 - 1) / 8 gives 3 again.
    EXPECT_EQ(oRepresentation.nPointer & 1u, 1u);
    return (oRepresentation.nPointer - 1) / sizeof(void*);
#endif
}

} // namespace property_test

#endif // VEXOBASE_TEST_PROPERTY_TEST_SUPPORT_H
