/*
 * Checks stream types that carry named substreams: building them, reading them back, and deciding
 * whether a source fits a destination. The builder cSubStreamTypes collects entries by name, and
 * GetStreamType writes them as a property tree into the configuration of a new stream type; the
 * static functions of stream_meta_type_substreams read that tree back. Failures while building and
 * reading arrive as thrown tResult values, which thrown_by turns into values to compare, while the
 * compatibility checks return theirs. Order matters for the builder: a later SetSubStream replaces
 * the entry of that name, and a type built earlier does not see it. The small factories make new
 * objects on each call, so the tests share no state.
 */
#include "streamtype_test_support.h"

#include <vexostreaming3/rezurede_streamtype.h>
#include <vexostreaming3/streammetatypesubstreams.h>
#include <vexostreaming3/streamtype.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace streamtype_test;
using vexo::streaming::ant::cStreamType;
using vexo::streaming::ant::stream_meta_type;
using vexo::streaming::ant::stream_meta_type_anonymous;
using vexo::streaming::flash::is_compatible;
using vexo::streaming::hollow::cRezuredeStreamType;
using vexo::streaming::hollow::cSubStreamTypes;
using vexo::streaming::hollow::stream_meta_type_substreams;
using vexo_util::cString;

namespace
{

typedef stream_meta_type<stream_meta_type_substreams> tSubStreamsMetaType;

object_ptr<const IStreamMetaType> substreams_meta_type()
{
    return make_object_ptr<tSubStreamsMetaType>();
}

/// The result thrown by @p fnCall, success when nothing is thrown.
template <typename F>
tResult thrown_by(F fnCall)
{
    // Only a thrown tResult is caught: any other exception passes through and fails the test. A
    // result that fnCall returns is dropped, so this tells nothing about functions that report by
    // return value.
    try
    {
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return oResult;
    }
    return ERR_NOERROR;
}

// A substring search, for texts that need not be the whole description. The description must not
// be null, since a std::string is built from it.
bool contains(const tResult& i_oResult, const std::string& i_strText)
{
    return std::string(i_oResult.GetDescription()).find(i_strText) != std::string::npos;
}

object_ptr<const IStreamType> audio()
{
    return make_object_ptr<cStreamType>(audio_type());
}

// Setting "width" replaces the value that video_type() brings, so the configuration still has two
// properties, this width and the height of 480.
object_ptr<const IStreamType> video_with_width(tUInt32 i_nWidth)
{
    object_ptr<cStreamType> pType = make_object_ptr<cStreamType>(video_type());
    writable_config_of(*pType)->SetProperty(property<tUInt32>("width", i_nWidth));
    return pType;
}

/// A substream stream type with one substream of each given name (ids 1, 2, ...).
object_ptr<const IStreamType> with_substreams(const std::vector<std::string>& i_oNames)
{
    cSubStreamTypes oBuilder(substreams_meta_type());
    tUInt32 nId = 1;
    for (const std::string& strName : i_oNames)
    {
        oBuilder.SetSubStream(strName.c_str(), nId++, audio());
    }
    return oBuilder.GetStreamType();
}

// The substreams as pairs of name and id, in the order in which they are reported. Names are
// copied into strings, so the result does not depend on the life of i_oType. A type without the
// "substreams" property makes this throw, which ListingFailures relies on.
std::vector<std::pair<std::string, tUInt32>> listed(const IStreamType& i_oType)
{
    std::vector<std::pair<std::string, tUInt32>> oListed;
    // The two parameters of the lambda select the overload that reports ids as well; a callback
    // with one parameter gets the names alone.
    stream_meta_type_substreams::ListSubStreams(
        i_oType, [&oListed](const char* i_strName, uint32_t i_nId) {
            oListed.emplace_back(i_strName, i_nId);
        });
    return oListed;
}

} // namespace

TEST(SubStreamMetaType, DescriptionAndDefaults)
{
    // Made straight from the meta type, without the builder: the "substreams" property is there
    // and true, but has no children, so the type counts as having substreams while its list is
    // empty.
    object_ptr<cStreamType> pType = make_object_ptr<cStreamType>(stream_meta_type_substreams());
    EXPECT_EQ(name_of(*pType), "vexo/substreams");
    EXPECT_EQ(config_of(*pType)->GetSize(), 1u);
    EXPECT_TRUE(stream_meta_type_substreams::HasSubStreams(*pType));
    EXPECT_TRUE(listed(*pType).empty());

    object_ptr<cStreamType> pPlain = make_object_ptr<cStreamType>(video_type());
    EXPECT_FALSE(stream_meta_type_substreams::HasSubStreams(*pPlain));
    // Here the value counts: a property that exists but is false still means no substreams.
    // ListSubStreams asks for existence alone, see ListingFailures.
    writable_config_of(*pPlain)->SetProperty(property<tBool>("substreams", false));
    EXPECT_FALSE(stream_meta_type_substreams::HasSubStreams(*pPlain));

    object_ptr<cFakeStreamType> pNoConfig = make_object_ptr<cFakeStreamType>();
    // The property is set to true first, so that a false answer can come only from the failing
    // access to the configuration. That failure is answered with false and is not thrown.
    pNoConfig->m_pConfig->SetProperty(property<tBool>("substreams", true));
    pNoConfig->m_oConfigResult = ERR_FAILED;
    EXPECT_FALSE(stream_meta_type_substreams::HasSubStreams(*pNoConfig));
}

// Walks the tree by hand, level by level, before comparing it with what the reading functions
// return: "substreams" holds one child per substream, whose value is the id; below it "type" holds
// the meta type name, and the children of "type" are the substream's own configuration.
TEST(SubStreamTypes, BuildsTheSubstreamPropertyTree)
{
    cSubStreamTypes oBuilder(substreams_meta_type());
    object_ptr<const IStreamType> pVideo = video_with_width(320);
    object_ptr<const IStreamType> pAudio = make_object_ptr<cStreamType>(audio_type());
    oBuilder.SetSubStream("a", 1, pVideo);
    oBuilder.SetSubStream("b", 2, pAudio);

    object_ptr<IStreamType> pType = oBuilder.GetStreamType();
    ASSERT_TRUE(pType);
    EXPECT_EQ(name_of(*pType), "vexo/substreams");
    object_ptr<const IProperties> pConfig = config_of(*pType);
    // Without request properties the builder adds nothing beside "substreams"; with them there is
    // a second property, as RequestProperties shows.
    EXPECT_EQ(pConfig->GetSize(), 1u);

    // Starts as false, so the true expected below must have been read from the configuration.
    property<tBool> oSubStreams(false);
    ASSERT_EQ(pConfig->GetProperty("substreams", oSubStreams), ERR_NOERROR);
    EXPECT_TRUE(oSubStreams.GetValueT());
    object_ptr<const IProperties> pSubStreams;
    ASSERT_EQ(oSubStreams.GetProperties(pSubStreams), ERR_NOERROR);
    EXPECT_EQ(pSubStreams->GetSize(), 2u);

    struct tCase
    {
        const char* strName;
        tUInt32 nId;
        const char* strType;
        size_t nTypeProperties;
    };
    // The last number is the size of the substream's own configuration: width and height for the
    // video, nothing for the audio.
    const tCase oCases[] = {{"a", 1, "test/video", 2}, {"b", 2, "test/audio", 0}};
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strName);
        property<tUInt32> oSubStream(0);
        ASSERT_EQ(pSubStreams->GetProperty(oCase.strName, oSubStream), ERR_NOERROR);
        EXPECT_EQ(oSubStream.GetValueT(), oCase.nId);
        object_ptr<const IProperties> pChildren;
        oSubStream.GetProperties(pChildren);
        // The single child is "type"; the id is the value of the node itself and not a child.
        EXPECT_EQ(pChildren->GetSize(), 1u);
        property<cString> oTypeNode;
        ASSERT_EQ(pChildren->GetProperty("type", oTypeNode), ERR_NOERROR);
        EXPECT_STREQ(oTypeNode.GetValueT().GetPtr(), oCase.strType);
        object_ptr<const IProperties> pTypeProperties;
        oTypeNode.GetProperties(pTypeProperties);
        EXPECT_EQ(pTypeProperties->GetSize(), oCase.nTypeProperties);
        EXPECT_EQ(stream_meta_type_substreams::GetSubStreamId(*pType, oCase.strName), oCase.nId);
    }
    const std::vector<std::pair<std::string, tUInt32>> oExpected = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(listed(*pType), oExpected);

    std::vector<std::string> oNames;
    stream_meta_type_substreams::ListSubStreams(
        *pType, [&oNames](const char* i_strName) { oNames.emplace_back(i_strName); });
    EXPECT_EQ(oNames, (std::vector<std::string>{"a", "b"}));
}

TEST(SubStreamTypes, EveryBuildIsIndependent)
{
    cSubStreamTypes oBuilder(substreams_meta_type());
    oBuilder.SetSubStream("a", 1, audio());
    object_ptr<IStreamType> pFirst = oBuilder.GetStreamType();
    // The id 0 is accepted like any other, and "a" gets the same one below.
    oBuilder.SetSubStream("b", 0, audio());
    // Replacing an entry replaces its id; ids need not be unique.
    oBuilder.SetSubStream("a", 0, audio());
    object_ptr<IStreamType> pSecond = oBuilder.GetStreamType();

    // The first type still lists "a" with id 1, although the builder has since changed that id to
    // 0 and gained "b": each build writes into a configuration of its own.
    EXPECT_EQ(listed(*pFirst), (std::vector<std::pair<std::string, tUInt32>>{{"a", 1}}));
    EXPECT_EQ(listed(*pSecond), (std::vector<std::pair<std::string, tUInt32>>{{"a", 0}, {"b", 0}}));
    EXPECT_NE(config_of(*pFirst).Get(), config_of(*pSecond).Get());
}

TEST(SubStreamTypes, RebuiltSubstreamTypeHasNameAndProperties)
{
    cSubStreamTypes oBuilder(substreams_meta_type());
    object_ptr<const IStreamType> pVideo = video_with_width(320);
    object_ptr<const IStreamType> pAnonymous =
        make_object_ptr<cStreamType>(stream_meta_type_anonymous());
    oBuilder.SetSubStream("video", 4, pVideo);
    oBuilder.SetSubStream("raw", 5, pAnonymous);
    // The builder returns the very object it was given. Reading from the built type, as below,
    // makes a new object from the stored name and properties instead.
    EXPECT_EQ(oBuilder.GetSubStreamType("video").Get(), pVideo.Get());
    object_ptr<IStreamType> pType = oBuilder.GetStreamType();

    object_ptr<const IStreamType> pRebuilt =
        stream_meta_type_substreams::GetSubStreamType(*pType, "video");
    ASSERT_TRUE(pRebuilt);
    EXPECT_NE(pRebuilt.Get(), pVideo.Get());
    EXPECT_EQ(name_of(*pRebuilt), "test/video");
    object_ptr<const IProperties> pConfig = config_of(*pRebuilt);
    EXPECT_EQ(pConfig->GetSize(), 2u);
    EXPECT_EQ(value_of<tUInt32>(*pConfig, "width", 0), 320u);
    // The height was not set by this test; it shows that the whole configuration is carried over
    // and not just the changed width.
    EXPECT_EQ(value_of<tUInt32>(*pConfig, "height", 0), 480u);
    EXPECT_EQ(is_compatible(*pVideo, *pRebuilt), ERR_NOERROR);

    // A rebuilt type compares by name and version, whatever its kind's rule.
    object_ptr<const IStreamType> pRaw = stream_meta_type_substreams::GetSubStreamType(*pType, "raw");
    EXPECT_EQ(name_of(*pRaw), "vexo/anonymous");
    // The original anonymous type as destination accepts the video. The rebuilt one has the same
    // name but not that rule, so "test/video" against "vexo/anonymous" is refused.
    EXPECT_EQ(is_compatible(*pVideo, *pAnonymous), ERR_NOERROR);
    EXPECT_EQ(is_compatible(*pVideo, *pRaw), ERR_INVALID_TYPE);
}

TEST(SubStreamTypes, UnknownNamesAreThrown)
{
    cSubStreamTypes oBuilder(substreams_meta_type());
    oBuilder.SetSubStream("a", 1, audio());
    object_ptr<IStreamType> pType = oBuilder.GetStreamType();

    tResult oResult = thrown_by([&] { stream_meta_type_substreams::GetSubStreamId(*pType, "x"); });
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_TRUE(contains(oResult, "There is no sub stream with name 'x'"));
    // The function recorded in the result shows that the lookup itself reported the name, and not
    // a helper below it.
    EXPECT_STREQ(oResult.GetFunction(), "GetSubStreamId");

    oResult = thrown_by([&] { stream_meta_type_substreams::GetSubStreamType(*pType, "y"); });
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_TRUE(contains(oResult, "There is no sub stream with name 'y'"));

    // A null name is looked up like an empty one: it ends as not found, with '' in the text, and
    // not as a pointer error.
    oResult = thrown_by([&] { stream_meta_type_substreams::GetSubStreamId(*pType, nullptr); });
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_TRUE(contains(oResult, "There is no sub stream with name ''"));

    // The builder's own lookup throws the same code with another text, which is compared as a
    // whole here.
    oResult = thrown_by([&] { oBuilder.GetSubStreamType("z"); });
    EXPECT_EQ(oResult, ERR_NOT_FOUND);
    EXPECT_STREQ(oResult.GetDescription(), "No Substream with name z");

    object_ptr<cFakeStreamType> pNoConfig = make_object_ptr<cFakeStreamType>();
    // When the configuration cannot be read, its own failure must come through with code and text,
    // and must not turn into a "not found" for "a".
    pNoConfig->m_oConfigResult = tResult(ERR_NOACCESS, "closed", 1, "f", "g");
    oResult = thrown_by([&] { stream_meta_type_substreams::GetSubStreamId(*pNoConfig, "a"); });
    EXPECT_EQ(oResult, ERR_NOACCESS);
    EXPECT_TRUE(contains(oResult, "closed"));
}

TEST(SubStreamTypes, SetSubStreamRefusals)
{
    object_ptr<cStreamType> pNested = make_object_ptr<cStreamType>(stream_meta_type_substreams());
    object_ptr<cStreamType> pFalse = make_object_ptr<cStreamType>(audio_type());
    // The property is there but false, so this type does not count as composed of substreams and
    // may be nested, unlike pNested.
    writable_config_of(*pFalse)->SetProperty(property<tBool>("substreams", false));
    object_ptr<const IStreamType> pAudio = make_object_ptr<cStreamType>(audio_type());

    struct tCase
    {
        const char* strWhat;
        const char* strName;
        object_ptr<const IStreamType> pType;
        tResult oCode;
        // Null marks a case that must be accepted; the check after the build branches on it.
        const char* strDescription;
    };
    const std::vector<tCase> oCases = {
        {"slash", "a/b", pAudio, ERR_INVALID_ARG,
         "Substream names are not allowed to contain forward slashes (/), use dots (.) instead: "
         "a/b"},
        {"nested", "n", pNested, ERR_NOT_SUPPORTED,
         "The Substream 'n' is composed of Substreams itselfs, this is not supported."},
        {"null name", nullptr, pAudio, ERR_INVALID_ARG, "No Substream name given"},
        {"empty type", "e", object_ptr<const IStreamType>(), ERR_POINTER,
         "No stream type given for the Substream 'e'"},
        {"dots", "a.b", pAudio, ERR_NOERROR, nullptr},
        {"substreams false", "f", pFalse, ERR_NOERROR, nullptr},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strWhat);
        // A new builder for each case, so that the list after the call shows the effect of this
        // one call.
        cSubStreamTypes oBuilder(substreams_meta_type());
        const tResult oResult =
            thrown_by([&] { oBuilder.SetSubStream(oCase.strName, 3, oCase.pType); });
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oCode.GetErrorCode().value);
        // Built outside thrown_by on purpose of the check: a refused call must leave no entry
        // behind. Had the "empty type" case left one, this build would throw, since an entry
        // without a stream type cannot be built.
        object_ptr<IStreamType> pType = oBuilder.GetStreamType();
        if (oCase.strDescription != nullptr)
        {
            EXPECT_STREQ(oResult.GetDescription(), oCase.strDescription);
            EXPECT_TRUE(listed(*pType).empty());
        }
        else
        {
            EXPECT_EQ(listed(*pType),
                      (std::vector<std::pair<std::string, tUInt32>>{{oCase.strName, 3}}));
        }
    }
}

TEST(SubStreamTypes, EmptyPointersAreThrownNotDereferenced)
{
    // A builder without a meta type.
    cSubStreamTypes oNoMeta((object_ptr<const IStreamMetaType>()));
    // The empty meta type is accepted by the constructor and reported at the build, which is why
    // only the build is wrapped.
    tResult oResult = thrown_by([&] { oNoMeta.GetStreamType(); });
    EXPECT_EQ(oResult, ERR_POINTER);
    EXPECT_STREQ(oResult.GetDescription(), "No meta type given for the stream type");

    // An entry made by request properties alone has no stream type.
    cSubStreamTypes oBuilder(substreams_meta_type());
    cProperties oRequest;
    oRequest.SetProperty(property<tInt32>("rate", 5));
    // Creates the entry "only_request" by itself, before any SetSubStream for that name.
    oBuilder.SetRequestProperties(oRequest, "only_request");
    oResult = thrown_by([&] { oBuilder.GetStreamType(); });
    EXPECT_EQ(oResult, ERR_POINTER);
    EXPECT_STREQ(oResult.GetDescription(), "The Substream 'only_request' has no stream type");
    // The entry exists, so the lookup returns its empty pointer; only a name without an entry is
    // thrown as not found.
    EXPECT_EQ(oBuilder.GetSubStreamType("only_request").Get(), nullptr);
}

TEST(SubStreamTypes, RequestProperties)
{
    cSubStreamTypes oBuilder(substreams_meta_type());
    cProperties oLost;
    oLost.SetProperty(property<tInt32>("lost", 1));
    // Set before the substream on purpose: SetSubStream replaces the whole entry, so "lost" is
    // gone and "a" gives 0 properties below. For "b" the order is the other way round and "rate"
    // stays.
    oBuilder.SetRequestProperties(oLost, "a");
    oBuilder.SetSubStream("a", 1, audio());
    oBuilder.SetSubStream("b", 2, audio());
    cProperties oRequest;
    oRequest.SetProperty(property<tInt32>("rate", 25));
    oBuilder.SetRequestProperties(oRequest, "b");
    cProperties oWhole;
    oWhole.SetProperty(property<tBool>("all", true));
    // An empty name addresses the stream type as a whole and not one of its substreams.
    oBuilder.SetRequestProperties(oWhole, "");
    // The builder keeps copies.
    oRequest.SetProperty(property<tInt32>("rate", 1));

    object_ptr<IStreamType> pType = oBuilder.GetStreamType();
    // "substreams" and, beside it, "substreams_request_properties".
    EXPECT_EQ(config_of(*pType)->GetSize(), 2u);

    struct tCase
    {
        const char* strName;
        const char* strProperty;
        size_t nCount;
    };
    // Null and the empty name both read the properties of the whole type. The unknown "x" gives
    // nothing and throws nothing, in contrast to GetSubStreamId and GetSubStreamType.
    const tCase oCases[] = {{"a", nullptr, 0}, {"b", "rate", 1}, {nullptr, "all", 1},
                            {"", "all", 1},    {"x", nullptr, 0}};
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strName != nullptr ? oCase.strName : "(null)");
        cProperties oTarget;
        EXPECT_EQ(thrown_by([&] {
                      stream_meta_type_substreams::GetRequestProperties(oTarget, *pType,
                                                                        oCase.strName);
                  }),
                  ERR_NOERROR);
        EXPECT_EQ(oTarget.GetSize(), oCase.nCount);
        if (oCase.strProperty != nullptr)
        {
            EXPECT_TRUE(oTarget.Exists(oCase.strProperty));
        }
    }
    // Reads 25, the value when SetRequestProperties was called; the 1 written into oRequest
    // afterwards must not show.
    cProperties oRate;
    stream_meta_type_substreams::GetRequestProperties(oRate, *pType, "b");
    EXPECT_EQ(value_of<tInt32>(oRate, "rate", 0), 25);
}

TEST(SubStreamTypes, RequestNodesThatAreFalseOrMissingGiveNothing)
{
    object_ptr<cStreamType> pType = make_object_ptr<cStreamType>(stream_meta_type_substreams());
    // The node is false but has a child, so a reader that skipped the value and went straight to
    // the children would copy "hidden".
    property<tBool> oRequest("substreams_request_properties", false);
    cProperties oChildren;
    oChildren.SetProperty(property<tInt32>("hidden", 1));
    oRequest.SetProperties(oChildren);
    writable_config_of(*pType)->SetProperty(oRequest);

    cProperties oTarget;
    // Filled beforehand to show that finding nothing leaves the target as it was, neither cleared
    // nor extended.
    oTarget.SetProperty(property<tInt32>("kept", 2));
    stream_meta_type_substreams::GetRequestProperties(oTarget, *pType, nullptr);
    EXPECT_EQ(oTarget.GetSize(), 1u);
    EXPECT_TRUE(oTarget.Exists("kept"));

    // The other way to find nothing: this configuration has no request node at all. The target is
    // the same as before and must still hold just "kept".
    object_ptr<cStreamType> pPlain = make_object_ptr<cStreamType>(audio_type());
    stream_meta_type_substreams::GetRequestProperties(oTarget, *pPlain, "");
    EXPECT_EQ(oTarget.GetSize(), 1u);
}

TEST(SubStreamTypes, ListingFailures)
{
    object_ptr<cStreamType> pPlain = make_object_ptr<cStreamType>(audio_type());
    tResult oResult = thrown_by([&] { listed(*pPlain); });
    EXPECT_EQ(oResult, ERR_INVALID_TYPE);
    EXPECT_STREQ(oResult.GetDescription(), "The Stream Type does not contain Substreams.");

    // Only existence counts, not the value.
    writable_config_of(*pPlain)->SetProperty(property<tBool>("substreams", false));
    // HasSubStreams answers false for this same type, yet listing it succeeds and gives an empty
    // list.
    EXPECT_EQ(thrown_by([&] { listed(*pPlain); }), ERR_NOERROR);

    object_ptr<const IStreamType> pType = with_substreams({"a"});
    // An exception from the callback has to come out as a tResult that carries its text. If the
    // runtime_error passed through unchanged, thrown_by would not catch it.
    oResult = thrown_by([&] {
        stream_meta_type_substreams::ListSubStreams(
            *pType, [](const char*) { throw std::runtime_error("callback broke"); });
    });
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_TRUE(contains(oResult, "callback broke"));
}

namespace
{

// The stream types that the compatibility table combines. The letters after S_ name the substreams
// in the type; the other kinds differ in whether the "substreams" property exists, is true, and
// has children.
enum eSubStreamKind
{
    S_Plain,
    // Another meta type with the property present but false, so it passes as having the property
    // while offering no names.
    S_FalseFlagNoChildren,
    S_NoChildren,
    S_A,
    S_AB,
    S_ABC,
    S_B,
    // Still of the substreams meta type, so as a destination it brings the substreams rule, but
    // without the property that the rule reads.
    S_FlagRemoved
};

object_ptr<const IStreamType> make_substream_kind(eSubStreamKind i_eKind)
{
    switch (i_eKind)
    {
    case S_Plain:
        return make_object_ptr<cStreamType>(audio_type());
    case S_FalseFlagNoChildren:
    {
        object_ptr<cStreamType> pType = make_object_ptr<cStreamType>(audio_type());
        writable_config_of(*pType)->SetProperty(property<tBool>("substreams", false));
        return pType;
    }
    case S_NoChildren:
        return with_substreams({});
    case S_A:
        return with_substreams({"a"});
    case S_AB:
        return with_substreams({"a", "b"});
    case S_ABC:
        return with_substreams({"a", "b", "c"});
    case S_B:
        return with_substreams({"b"});
    case S_FlagRemoved:
    {
        object_ptr<cStreamType> pType = make_object_ptr<cStreamType>(stream_meta_type_substreams());
        writable_config_of(*pType)->RemoveProperty("substreams");
        return pType;
    }
    }
    // Every enumerator returns inside the switch; a value outside the enumeration ends here with
    // an empty pointer.
    return object_ptr<const IStreamType>();
}

} // namespace

// The destination's names are the demand and the source's names the offer. Extra names in the
// source do no harm: S_ABC fits S_AB. In the other direction "a" and "b" are found and "c" is
// reported. The source must also have the property, even when the destination names nothing, as
// S_Plain against S_NoChildren shows.
TEST(SubStreamCompatibility, SourceNeedsEveryNameTheDestinationLists)
{
    struct tCase
    {
        // The source; eExpected is the destination, whose meta type supplies the rule that
        // is_compatible applies.
        eSubStreamKind eChecked;
        eSubStreamKind eExpected;
        tResult oCode;
        const char* strText;
    };
    const char* strNoSubStreams = "The stream type does not contain Substreams.";
    const std::vector<tCase> oCases = {
        {S_Plain, S_A, ERR_INVALID_TYPE, strNoSubStreams},
        {S_Plain, S_NoChildren, ERR_INVALID_TYPE, strNoSubStreams},
        {S_FlagRemoved, S_A, ERR_INVALID_TYPE, strNoSubStreams},
        // A destination that names none takes every source with the property.
        {S_FalseFlagNoChildren, S_NoChildren, ERR_NOERROR, nullptr},
        {S_A, S_NoChildren, ERR_NOERROR, nullptr},
        {S_NoChildren, S_NoChildren, ERR_NOERROR, nullptr},
        // A destination without the property takes every such source too.
        {S_A, S_FlagRemoved, ERR_NOERROR, nullptr},
        {S_A, S_A, ERR_NOERROR, nullptr},
        {S_ABC, S_AB, ERR_NOERROR, nullptr},
        {S_AB, S_ABC, ERR_INVALID_TYPE, "The source type does not contain a Substream with name 'c'"},
        {S_B, S_AB, ERR_INVALID_TYPE, "The source type does not contain a Substream with name 'a'"},
        {S_A, S_B, ERR_INVALID_TYPE, "The source type does not contain a Substream with name 'b'"},
        {S_NoChildren, S_A, ERR_INVALID_TYPE,
         "The source type does not contain a Substream with name 'a'"},
        {S_FalseFlagNoChildren, S_A, ERR_INVALID_TYPE,
         "The source type does not contain a Substream with name 'a'"},
    };
    for (size_t nCase = 0; nCase < oCases.size(); ++nCase)
    {
        const tCase& oCase = oCases[nCase];
        // The index into oCases, counted from 0, since the cases have no names of their own.
        SCOPED_TRACE("case " + std::to_string(nCase));
        object_ptr<const IStreamType> pChecked = make_substream_kind(oCase.eChecked);
        object_ptr<const IStreamType> pExpected = make_substream_kind(oCase.eExpected);
        const tResult oResult = is_compatible(*pChecked, *pExpected);
        EXPECT_EQ(oResult.GetErrorCode().value, oCase.oCode.GetErrorCode().value);
        if (oCase.strText != nullptr)
        {
            EXPECT_TRUE(contains(oResult, oCase.strText)) << oResult.GetDescription();
        }
        // The rule called directly must give the same code as the general is_compatible, which
        // reaches it through the destination's meta type.
        EXPECT_EQ(stream_meta_type_substreams::IsCompatible(*pChecked, *pExpected)
                      .GetErrorCode()
                      .value,
                  oCase.oCode.GetErrorCode().value);
    }
}

TEST(SubStreamCompatibility, NamesDecideNotIdsTypesOrMetaTypeNames)
{
    // The source is built under another meta type name, with other ids and
    // other substream types: only the names count.
    cSubStreamTypes oSource(object_ptr<const IStreamMetaType>(
        make_object_ptr<vexo::streaming::hollow::cRezuredeStreamMetaType>("other/kind")));
    // Differs from the destination below in id (9 against 1) and in type (video against audio);
    // the name "a" is all they share.
    oSource.SetSubStream("a", 9, video_with_width(1));
    object_ptr<IStreamType> pSource = oSource.GetStreamType();
    EXPECT_EQ(name_of(*pSource), "other/kind");

    object_ptr<const IStreamType> pExpected = with_substreams({"a"});
    EXPECT_EQ(is_compatible(*pSource, *pExpected), ERR_NOERROR);
    // The other way round the base rule of the name-only meta type decides.
    EXPECT_EQ(is_compatible(*pExpected, *pSource), ERR_INVALID_TYPE);

    // The destination's configuration cannot be read: that failure.
    object_ptr<cFakeStreamType> pNoConfig = make_object_ptr<cFakeStreamType>();
    // The fake must carry the substreams meta type, or another rule would be applied and the
    // substream configuration would not be what decides.
    pNoConfig->m_pMetaType = substreams_meta_type();
    pNoConfig->m_oConfigResult = tResult(ERR_NOACCESS, "closed", 1, "f", "g");
    // The source is readable and has substreams, so the failure can come only from the
    // destination. It is returned with its own code and text and not reported as an incompatible
    // type.
    const tResult oResult = is_compatible(*pSource, *pNoConfig);
    EXPECT_EQ(oResult, ERR_NOACCESS);
    EXPECT_TRUE(contains(oResult, "closed"));
}
