// The stream-type wrappers: a streaming stream type as a serializer reads
// it, and the property tree a deserializer fills, with the paths it
// refuses.
#include "adapter_test_support.h"

#include <vexoipcsdk/ipc_limits.h>
#include <vexoipcsdk/vexo_file_compatibility/adapter_helpers.h>
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/property.h>
#include <vexobase/property_value.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace vexoipcsdk_test;
using vexo::vexo_file_compatibility::cPropertyStreamTypeReadWrapper;
using vexo::vexo_file_compatibility::cPropertyStreamTypeWriteWrapper;
using tReported = std::tuple<std::string, std::string, std::string>;
using vexo::base::ant::property;
using vexo_util::cString;

/// "vexo/video" with md_struct, a number and a nested format.
dava::ant::object_ptr<streaming::hollow::cRezuredeStreamType> video_type()
{
    // The constructor argument is the meta type name; the tests expect it back unchanged from the
    // wrapper's getMetaType.
    auto pType = dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>("vexo/video");
    auto& oConfig = pType->GetConfig();
    oConfig.SetProperty(property<cString>("md_struct", "tPoint"));
    oConfig.SetProperty(property<tUInt32>("width", 640));
    property<cString> oFormat("format", "rgb");
    vexo::base::ant::cProperties oSub;
    // A negative value, so that the text form has to keep its sign: the visit reports "-8".
    oSub.SetProperty(property<tInt16>("bits", -8));
    // The sub-properties are attached before oFormat goes into the configuration, so "format/bits"
    // is present however the container stores what it is given.
    oFormat.SetProperties(oSub);
    oConfig.SetProperty(oFormat);
    return pType;
}

// Runs one whole visit and records each callback as name, type and value, in visiting order. The C
// strings are copied into std::string, so the result doesn't depend on how long the callback's
// pointers stay valid.
std::vector<tReported> reported(const vexo_file::PropertyStreamType& oType)
{
    std::vector<tReported> vecOut;
    oType.iterateProperties([&](const char* strName, const char* strType, const char* strValue)
                            { vecOut.emplace_back(strName, strType, strValue); });
    return vecOut;
}

TEST(StreamTypeWriteWrapperTest, ShowsTheStreamTypeAsStrings)
{
    const auto pType = video_type();
    const cPropertyStreamTypeWriteWrapper oWrapper(*pType);
    EXPECT_EQ(oWrapper.getMetaType(), "vexo/video");
    struct tCase
    {
        const char* strName;
        std::string strResult;
    };
    // A lookup gives "cString" as the type even for width, which is stored as tUInt32; only the
    // visit further down reports the stored type. Lookups also don't descend: "format/bits" is
    // refused here although the visit reports it.
    const std::vector<tCase> vecCases = {
        {"md_struct", "cString=tPoint"},
        {"width", "cString=640"},
        {"format", "cString=rgb"},
        {"format/bits", "no such property: format/bits"},
        {"height", "no such property: height"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        std::string strResult;
        // The lambda throws when the lookup succeeds too, so success and refusal both arrive as
        // one text to compare: "width" gives "cString=640", "height" gives the wrapper's own
        // message.
        strResult = failure_of(
            [&]
            {
                const auto oProperty = oWrapper.getProperty(sCase.strName);
                throw std::runtime_error(oProperty.first + "=" + oProperty.second);
            });
        EXPECT_EQ(strResult, sCase.strResult);
    }
    // Depth first in the container's order, nested ones under their path,
    // each with its own type name.
    EXPECT_EQ(reported(oWrapper), (std::vector<tReported>{{"format", "cString", "rgb"},
                                                          {"format/bits", "tInt16", "-8"},
                                                          {"md_struct", "cString", "tPoint"},
                                                          {"width", "tUInt32", "640"}}));
    // The wrapper is declared const and the two setters are not, hence the casts. Both setters are
    // expected to refuse by throwing, as this wrapper only shows an existing stream type.
    EXPECT_EQ(failure_of(
                  [&] { const_cast<cPropertyStreamTypeWriteWrapper&>(oWrapper).setMetaType("x"); }),
              "SetMetaType is not supported");
    EXPECT_EQ(
        failure_of(
            [&]
            { const_cast<cPropertyStreamTypeWriteWrapper&>(oWrapper).setProperty("a", "b", "c"); }),
        "SetProperty is not supported");
}

TEST(StreamTypeWriteWrapperTest, AFailingCallbackIsThrownAfterTheVisit)
{
    const auto pType = video_type();
    const cPropertyStreamTypeWriteWrapper oWrapper(*pType);
    int nCalls = 0;
    EXPECT_EQ(failure_of(
                  [&]
                  {
                      // The configuration has four properties to report, and the callback throws
                      // on the first. The count of 1 shows that no further property reaches a
                      // callback that has failed, and the text shows that the caller gets the
                      // callback's message rather than a generic one.
                      oWrapper.iterateProperties(
                          [&](const char*, const char*, const char*)
                          {
                              ++nCalls;
                              throw std::runtime_error("sink full");
                          });
                  }),
              "sink full");
    EXPECT_EQ(nCalls, 1);
}

/// A stream type that has no configuration to give.
class cConfiglessType : public dava::catwo::object<streaming::ant::IStreamType>
{
public:
    tResult GetMetaTypeName(base::ant::IString&&) const override { return ERR_NOT_IMPL; }
    vexo_util::tVersion GetVersion() const override { return {}; }
    // Both overloads of GetConfig fail, so the wrapper gets no properties whether it asks through
    // a const or a non-const stream type.
    tResult GetConfig(dava::ant::iobject_ptr<base::ant::IProperties>&) override
    {
        return ERR_NOT_IMPL;
    }
    tResult GetConfig(dava::ant::iobject_ptr<const base::ant::IProperties>&) const override
    {
        return ERR_NOT_IMPL;
    }
    tResult
    GetMetaType(dava::ant::iobject_ptr<const streaming::ant::IStreamMetaType>&) const override
    {
        return ERR_NOT_IMPL;
    }
};

TEST(StreamTypeWriteWrapperTest, AStreamTypeWithoutConfigurationIsRefused)
{
    const auto pType = dava::ant::make_object_ptr<cConfiglessType>();
    // The refusal comes from the constructor, so no wrapper without properties ever exists and its
    // other methods need not be tried here.
    EXPECT_EQ(failure_of([&] { cPropertyStreamTypeWriteWrapper oWrapper(*pType); }),
              "Unable to aquire properties of stream type");
}

/// A property whose name or value fails as chosen.
class cFailingProperty : public property<cString>
{
public:
    // Listed in the order in which the visitor reaches the steps, as the rising line numbers 259,
    // 261 and 263 in the test below show.
    enum tStep
    {
        Name,
        ValueText,
        TypeName
    };

    // The base gets a valid name and value, so the chosen step is the one thing that fails. The
    // step is stored twice because cValue, a nested class, has no access to the members of the
    // property that holds it.
    explicit cFailingProperty(tStep eStep)
        : property<cString>("p", "v"), m_eStep(eStep), m_oValue(eStep)
    {
    }

    tResult GetName(base::ant::IString&& o_strName) const override
    {
        if (m_eStep == Name)
        {
            return tResult(ERR_INVALID_ARG, "no name", 1, "test", "GetName");
        }
        // o_strName has a name and is therefore an lvalue here; std::move is needed to pass it on
        // as the rvalue reference that the base expects.
        return property<cString>::GetName(std::move(o_strName));
    }
    using property<cString>::GetValue;
    // Declaring this override would hide the base's other GetValue overloads, which the using
    // declaration above keeps visible. The pointer refers to a member, so it is valid only as long
    // as the property itself.
    const base::ant::IPropertyValue* GetValue() const override { return &m_oValue; }

private:
    class cValue : public base::ant::IPropertyValue
    {
    public:
        explicit cValue(tStep eStep) : m_eStep(eStep) {}
        // The conversions that the visit doesn't need answer ERR_NOT_IMPL. A visitor that began to
        // use one of them would fail with another text than the table expects.
        tResult FromRaw(const base::ant::IRawMemory&) override { return ERR_NOT_IMPL; }
        tResult ToRaw(base::ant::IRawMemory&&) const override { return ERR_NOT_IMPL; }
        tResult GetType(base::ant::IString&& o_strType) const override
        {
            // Fails for TypeName alone; for ValueText it still answers "cString", so a failure
            // seen there can only come from ToString.
            return m_eStep == TypeName ? tResult(ERR_INVALID_TYPE, "no type", 1, "test", "GetType")
                                       : o_strType.Set("cString");
        }
        tResult Set(const base::ant::IPropertyValue&) override { return ERR_NOT_IMPL; }
        tResult FromString(const base::ant::IString&) override { return ERR_NOT_IMPL; }
        tResult ToString(base::ant::IString&& o_strValue) const override
        {
            // The counterpart of GetType: with TypeName chosen the text is delivered, and the
            // visitor gets as far as asking for the type.
            return m_eStep == ValueText ? tResult(ERR_UNEXPECTED, "no text", 1, "test", "ToString")
                                        : o_strValue.Set("v");
        }

    private:
        tStep m_eStep;
    };

    tStep m_eStep;
    cValue m_oValue;
};

TEST(PropertyVisitorTest, AFailingStepIsReturnedAnnotatedWithItsLine)
{
    struct tCase
    {
        cFailingProperty::tStep eStep;
        tInt32 nLine;
        const char* strText;
    };
    // nLine is the source line inside the visitor's SetProperty that is recorded in the returned
    // result. Adding or removing lines above those places shifts the numbers, and this table has
    // to be changed with them.
    const std::vector<tCase> vecCases = {{cFailingProperty::Name, 259, "no name"},
                                         {cFailingProperty::ValueText, 261, "no text"},
                                         {cFailingProperty::TypeName, 263, "no type"}};
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.nLine);
        int nCalls = 0;
        const vexo_file::PropertyStreamType::PropertyCallback fnCallback =
            [&](const char*, const char*, const char*) { ++nCalls; };
        vexo::vexo_file_compatibility::cPropertyVisitor oVisitor(fnCallback, "");
        // SetProperty is called directly on the visitor, so the result can be examined itself,
        // before anything turns it into an exception.
        const tResult oResult = oVisitor.SetProperty(cFailingProperty(sCase.eStep));
        EXPECT_TRUE(oResult.IsFailed());
        EXPECT_EQ(oResult.GetLine(), sCase.nLine);
        EXPECT_STREQ(oResult.GetFile(), "src/libraries/ipcsdk/src/vexo_file_compatibility");
        EXPECT_STREQ(oResult.GetFunction(), "SetProperty");
        // Searched for as a part of the description, so the annotation may put text of its own
        // around the original message.
        EXPECT_NE(std::string(oResult.GetDescription()).find(sCase.strText), std::string::npos)
            << oResult.GetDescription();
        // The callback is reached only when name, value and type have all been obtained; after a
        // failure at any of the three it must not have seen a half-filled property.
        EXPECT_EQ(nCalls, 0);
    }
}

TEST(StreamTypeReadWrapperTest, StoresLooksUpAndReportsPaths)
{
    cPropertyStreamTypeReadWrapper oWrapper;
    oWrapper.setMetaType("vexo/test");
    oWrapper.setProperty("a", "tUInt32", "1");
    // "a" exists already and gets a child; its own type and value must stay, as the table's
    // "tUInt32=1" checks.
    oWrapper.setProperty("a/b", "tUInt32", "2");
    // Neither "c" nor "c/d" exists yet, so both are created on the way, with empty type and value.
    // "c/d" stays like that and reads back as "=".
    oWrapper.setProperty("c/d/e", "tInt8", "-3");
    // Fills the node that the line above created as a mere step. This must not drop what lies
    // below it: "c/d/e" is still expected to read "tInt8=-3".
    oWrapper.setProperty("c", "cString", "late");
    EXPECT_EQ(oWrapper.getMetaType(), "vexo/test");
    struct tCase
    {
        const char* strName;
        std::string strResult;
    };
    // A refusal names what is left of the path from the level where the search stopped. For
    // "c/x/e" the node "c" is found and "x" is not, so the message says "x/e"; for "a/b/c" only
    // "c" is left.
    const std::vector<tCase> vecCases = {
        {"a", "tUInt32=1"},
        {"a/b", "tUInt32=2"},
        {"c", "cString=late"},
        {"c/d", "="},
        {"c/d/e", "tInt8=-3"},
        {"x", "no property with name x"},
        {"a/x", "no property with name x"},
        {"a/b/c", "no property with name c"},
        {"c/x/e", "no property with name x/e"},
        {"", "no property with name "},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(failure_of(
                      [&]
                      {
                          const auto oProperty = oWrapper.getProperty(sCase.strName);
                          throw std::runtime_error(oProperty.first + "=" + oProperty.second);
                      }),
                  sCase.strResult);
    }
    // Every node once, each before the nodes below it.
    const std::vector<tReported> vecReported = reported(oWrapper);
    // Sorted before comparing because the order among siblings is left open. The order that does
    // matter, parent before child, is checked on the unsorted list below.
    std::vector<tReported> vecSorted = vecReported;
    std::sort(vecSorted.begin(), vecSorted.end());
    EXPECT_EQ(vecSorted, (std::vector<tReported>{{"a", "tUInt32", "1"},
                                                 {"a/b", "tUInt32", "2"},
                                                 {"c", "cString", "late"},
                                                 {"c/d", "", ""},
                                                 {"c/d/e", "tInt8", "-3"}}));
    // Gives the index of the first entry with that name, or the size of the list when there is
    // none.
    const auto position = [&](const std::string& strName)
    {
        return std::find_if(vecReported.begin(), vecReported.end(),
                            [&](const tReported& o) { return std::get<0>(o) == strName; }) -
               vecReported.begin();
    };
    EXPECT_LT(position("a"), position("a/b"));
    EXPECT_LT(position("c"), position("c/d"));
    EXPECT_LT(position("c/d"), position("c/d/e"));
}

TEST(StreamTypeReadWrapperTest, BuildsAStreamTypeOfStringProperties)
{
    cPropertyStreamTypeReadWrapper oWrapper;
    oWrapper.setMetaType("vexo/rebuilt");
    // Only the leaf is set; its parent "x" still turns up in the rebuilt type, as a cString with
    // an empty value.
    oWrapper.setProperty("x/y", "tUInt32", "7");
    // Above the signed 32-bit maximum of 2147483647 but below the unsigned one of 4294967295, so a
    // conversion that went through a signed 32-bit number would show.
    oWrapper.setProperty("count", "tUInt32", "4000000000");
    const auto pType = oWrapper.GetVEXOStreamType();
    // Asserted rather than expected, because the pointer is dereferenced from the next line on.
    ASSERT_TRUE(pType);
    EXPECT_EQ(meta_type_name(*pType), "vexo/rebuilt");
    std::vector<tProperty> vecProperties = stream_type_properties(*pType);
    // Each property comes out as a cString, whatever type name was given to setProperty: "count"
    // and "x/y" were both set as "tUInt32".
    EXPECT_EQ(vecProperties, (std::vector<tProperty>{{"count", "cString", "4000000000"},
                                                     {"x", "cString", ""},
                                                     {"x/y", "cString", "7"}}));
    // Typed reads convert the text.
    EXPECT_EQ(streaming::ant::get_property<tUInt32>(*pType, "count", 0), 4000000000u);
    // Each call builds a type of its own.
    EXPECT_NE(oWrapper.GetVEXOStreamType().Get(), pType.Get());
}

TEST(StreamTypeReadWrapperTest, RefusesPathsOfTooManyLevelsEmptyPartsOrNuls)
{
    const size_t nCap = vexo::ipc::ant::s_nMaxPropertyPathLevels;
    // The expected texts below spell out 1024 and 1025. If the limit changes, the test stops here
    // instead of failing case by case.
    ASSERT_EQ(nCap, 1024u);
    // Starts with one level and adds "/p" for each further one, so path_of(3) is "p/p/p". The
    // smallest path it makes has one level.
    const auto path_of = [](size_t nLevels)
    {
        std::string strPath = "p";
        for (size_t n = 1; n < nLevels; ++n)
        {
            strPath += "/p";
        }
        return strPath;
    };
    struct tCase
    {
        const char* strName;
        std::string strPath;
        std::string strFailure;
    };
    // Levels are slashes plus one, so 100,000 slashes make 100001. All those parts are empty as
    // well, yet the level message is expected: the count is checked first. The long case has 72
    // characters, of which the message quotes 64 and then "...". The NUL cases pass an explicit
    // length, since a std::string built from the bare literal would end at the NUL.
    const std::vector<tCase> vecCases = {
        {"100,000 slashes", std::string(100000, '/'),
         "property path of 100001 levels exceeds 1024"},
        {"1025 levels", path_of(1025), "property path of 1025 levels exceeds 1024"},
        {"empty", "", "property path '' has an empty part"},
        {"leading slash", "/a", "property path '/a' has an empty part"},
        {"trailing slash", "a/", "property path 'a/' has an empty part"},
        {"double slash", "a//b", "property path 'a//b' has an empty part"},
        {"long, quoted short", std::string(70, 'q') + "//",
         "property path '" + std::string(64, 'q') + "...' has an empty part"},
        // What a C-string view of it would cut to "a/" or "a".
        {"a NUL in the last part", std::string("a/\0b", 4), "property path 'a/...' holds a NUL character"},
        {"a NUL at the end", std::string("a\0", 2), "property path 'a...' holds a NUL character"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A fresh wrapper for each case, with one property stored beforehand, so the check after
        // the refusal shows both that nothing was added and that nothing stored earlier was lost.
        cPropertyStreamTypeReadWrapper oWrapper;
        oWrapper.setProperty("kept", "cString", "1");
        EXPECT_EQ(failure_of([&] { oWrapper.setProperty(sCase.strPath, "cString", "v"); }),
                  sCase.strFailure);
        // Nothing of a refused path is stored.
        EXPECT_EQ(reported(oWrapper), (std::vector<tReported>{{"kept", "cString", "1"}}));
    }
}

TEST(StreamTypeReadWrapperTest, TheDeepestAllowedPathIsStoredReadAndRebuilt)
{
    std::string strPath = "p";
    // Starts at 1 because "p" is already the first level. With the limit at 1024 the path has 1024
    // parts and 1023 slashes, 2047 characters in all.
    for (size_t n = 1; n < vexo::ipc::ant::s_nMaxPropertyPathLevels; ++n)
    {
        strPath += "/p";
    }
    cPropertyStreamTypeReadWrapper oWrapper;
    oWrapper.setProperty(strPath, "tUInt8", "5");
    EXPECT_EQ(oWrapper.getProperty(strPath), (std::pair<std::string, std::string>{"tUInt8", "5"}));
    const std::vector<tReported> vecReported = reported(oWrapper);
    // Each level is a node of its own and is reported, so one property yields as many entries as
    // the path has levels. The assertion also guards the call of back() that follows.
    ASSERT_EQ(vecReported.size(), vexo::ipc::ant::s_nMaxPropertyPathLevels);
    // There is a single branch and parents come before children, so the deepest node must be the
    // last one.
    EXPECT_EQ(vecReported.back(), tReported(strPath, "tUInt8", "5"));
    const auto pType = oWrapper.GetVEXOStreamType();
    const std::vector<tProperty> vecProperties = stream_type_properties(*pType);
    ASSERT_EQ(vecProperties.size(), vexo::ipc::ant::s_nMaxPropertyPathLevels);
    // The rebuilt type holds the full depth too, but the leaf's "tUInt8" has become "cString", as
    // for any rebuilt property.
    EXPECT_EQ(vecProperties.back(), (tProperty{strPath, "cString", "5"}));
}

} // namespace
