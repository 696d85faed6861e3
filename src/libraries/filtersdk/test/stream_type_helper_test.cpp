// The stream type helper's conversions and the filter-side substream list.
#include <vexofiltersdk/stream_type_helper.h>

#include "support/result_code.h"
#include "support/result_text.h"

#include <vexostreaming3/streamtype.h>

#include <vexobase/property.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{

using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::filter::flash::cStreamTypeHelper;
using vexo::streaming::ant::cStreamType;
using vexo::streaming::ant::IStreamType;
using vexo::streaming::ant::stream_meta_type_anonymous;
using vexo::streaming::hollow::stream_meta_type_substreams;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;

namespace filter_hollow = vexo::filter::hollow;

// Checks how null, pointers, stream type objects and meta types become a stream type in the
// helper, first at compile time and then at run time, and how the filter-side substream list takes
// its entries through such helpers. The video meta type carries a width, so a copied or newly
// built type can be told from an anonymous one. The tests read results back through small
// functions that give a name, a width or a sorted list. The second test fills one list and reuses
// it for the refusals, so what a refusal leaves behind is compared with the same two entries.
static_assert(vexo::streaming::flash::is_stream_meta_type<stream_meta_type_anonymous>::value, "");
static_assert(vexo::streaming::flash::is_stream_meta_type<stream_meta_type_substreams>::value, "");
static_assert(!vexo::streaming::flash::is_stream_meta_type<cStreamType>::value, "");
static_assert(!vexo::streaming::flash::is_stream_meta_type<int>::value, "");
// Convertible here means without a cast. The list test relies on it when it hands a meta type, a
// pointer or a whole substream list straight to a parameter that takes a helper.
static_assert(std::is_convertible<decltype(nullptr), cStreamTypeHelper>::value, "");
static_assert(std::is_convertible<stream_meta_type_anonymous, cStreamTypeHelper>::value, "");
static_assert(std::is_convertible<filter_hollow::cSubStreamTypes, cStreamTypeHelper>::value, "");
static_assert(!std::is_convertible<int, cStreamTypeHelper>::value, "");

/// A description with a default property, to tell its types apart.
struct stream_meta_type_video
{
    static constexpr const tChar* MetaTypeName = "test/video";
    static tVoid SetProperties(const iobject_ptr<vexo::base::ant::IProperties>& pProperties)
    {
        // The width differs from the fallback of 0 in width(), so reading 640 proves that the
        // property was really set.
        pProperties->SetProperty(vexo::base::ant::property<tUInt32>("width", 640));
    }
};

// Gives an empty string for an empty pointer, so a missing type shows up as a failed comparison
// and not as a null dereference.
std::string meta_name(const cStreamTypeHelper::tStreamTypePtr& pType)
{
    std::string strName;
    if (pType)
    {
        pType->GetMetaTypeName(vexo::base::ant::vexo_string<std::string>(&strName));
    }
    return strName;
}

tUInt32 width(const IStreamType& oType)
{
    // A type without the property gives 0, which no test here expects.
    return vexo::streaming::ant::get_property<tUInt32>(oType, "width", 0);
}

TEST(StreamTypeHelper, EachFormGivesItsStreamType)
{
    // The literal null is the one form that leaves the helper without a stream type. Typed but
    // empty pointers, checked next, give an anonymous type instead.
    const cStreamTypeHelper oNull(nullptr);
    EXPECT_FALSE(oNull.GetStreamType());

    const object_ptr<IStreamType> pEmpty;
    const object_ptr<const IStreamType> pConstEmpty;
    for (const cStreamTypeHelper& oHelper :
         {cStreamTypeHelper(pEmpty), cStreamTypeHelper(pConstEmpty)})
    {
        EXPECT_EQ(meta_name(oHelper.GetStreamType()), "vexo/anonymous")
            << "never empty for a pointer";
    }

    const object_ptr<IStreamType> pVideo = make_object_ptr<cStreamType>(stream_meta_type_video());
    // Points to the same object as pVideo, so both pointer forms can be compared with one address.
    const object_ptr<const IStreamType> pConstVideo(pVideo);
    EXPECT_EQ(cStreamTypeHelper(pVideo).GetStreamType().Get(), pVideo.Get())
        << "shared, not copied";
    EXPECT_EQ(cStreamTypeHelper(pConstVideo).GetStreamType().Get(), pVideo.Get());

    // Passing the object itself, not a pointer to it, makes a copy: the address differs while the
    // meta type name and the width of 640 stay the same.
    const cStreamTypeHelper oCopy(*pVideo);
    ASSERT_TRUE(oCopy.GetStreamType());
    EXPECT_NE(oCopy.GetStreamType().Get(), pVideo.Get());
    EXPECT_EQ(meta_name(oCopy.GetStreamType()), "test/video");
    EXPECT_EQ(width(*oCopy.GetStreamType()), 640u);
    // Two calls on one helper have to return the same address, so the type is not built anew on
    // each call.
    EXPECT_EQ(oCopy.GetStreamType().Get(), oCopy.GetStreamType().Get()) << "one object per helper";

    const cStreamTypeHelper oMeta(stream_meta_type_video{});
    const cStreamTypeHelper oOtherMeta(stream_meta_type_video{});
    EXPECT_EQ(meta_name(oMeta.GetStreamType()), "test/video");
    EXPECT_EQ(width(*oMeta.GetStreamType()), 640u) << "the meta type's defaults";
    EXPECT_NE(oMeta.GetStreamType().Get(), oOtherMeta.GetStreamType().Get())
        << "a new type per helper";
    EXPECT_EQ(meta_name(cStreamTypeHelper(stream_meta_type_anonymous()).GetStreamType()),
              "vexo/anonymous");
    EXPECT_EQ(meta_name(cStreamTypeHelper(stream_meta_type_substreams()).GetStreamType()),
              "vexo/substreams");
}

// Needs a helper that holds a stream type, because the pointer is dereferenced unchecked. Sorting
// makes the result independent of the order in which the entries are listed: "video" is set before
// "raw" below, yet the expected list starts with "raw".
std::vector<std::pair<std::string, tUInt32>> substreams_of(const cStreamTypeHelper& oHelper)
{
    std::vector<std::pair<std::string, tUInt32>> vecSubStreams;
    stream_meta_type_substreams::ListSubStreams(*oHelper.GetStreamType(),
                                                [&](const char* strName, uint32_t nId)
                                                { vecSubStreams.emplace_back(strName, nId); });
    std::sort(vecSubStreams.begin(), vecSubStreams.end());
    return vecSubStreams;
}

TEST(FilterSubStreamTypes, EntriesThroughHelpersAndTheRefusals)
{
    filter_hollow::cSubStreamTypes oSubStreams;
    EXPECT_TRUE(substreams_of(oSubStreams).empty());
    oSubStreams.SetSubStream("video", 1, stream_meta_type_video());
    oSubStreams.SetSubStream("raw", 2, object_ptr<const IStreamType>());
    const std::vector<std::pair<std::string, tUInt32>> vecBoth{{"raw", 2}, {"video", 1}};
    EXPECT_EQ(substreams_of(oSubStreams), vecBoth);
    const cStreamTypeHelper oHelper(oSubStreams);
    EXPECT_EQ(meta_name(oHelper.GetStreamType()), "vexo/substreams");
    EXPECT_EQ(
        width(*stream_meta_type_substreams::GetSubStreamType(*oHelper.GetStreamType(), "video")),
        640u);
    EXPECT_EQ(
        meta_name(stream_meta_type_substreams::GetSubStreamType(*oHelper.GetStreamType(), "raw")),
        "vexo/anonymous")
        << "an empty pointer enters an anonymous type";

    // The nested case converts oSubStreams while the table is built, when it already holds its two
    // entries.
    const struct
    {
        const char* strCase;
        const char* strName;
        cStreamTypeHelper oType;
        tInt32 nCode;
        const char* strMessage;
    } aRefusals[] = {
        {"a slash in the name", "a/b", cStreamTypeHelper(stream_meta_type_video()),
         code(ERR_INVALID_ARG),
         "Substream names are not allowed to contain forward slashes (/), use dots (.) instead: "
         "a/b"},
        {"no stream type", "none", cStreamTypeHelper(nullptr), code(ERR_INVALID_ARG),
         "A substream needs a stream type"},
        {"substreams of substreams", "nested", cStreamTypeHelper(oSubStreams),
         code(ERR_NOT_SUPPORTED),
         "The Substream 'nested' is composed of Substreams itselfs, this is not supported."},
    };
    for (const auto& sCase : aRefusals)
    {
        SCOPED_TRACE(sCase.strCase);
        try
        {
            // Neither the id 9 nor the three names are in the list yet, so an entry that slipped
            // in would change the comparison below.
            oSubStreams.SetSubStream(sCase.strName, 9, sCase.oType);
            // Reached only when nothing was thrown. The failure does not end the test, so the list
            // is still compared and the remaining cases still run.
            ADD_FAILURE() << "not refused";
        }
        catch (const tResult& oResult)
        {
            EXPECT_EQ(code(oResult), sCase.nCode);
            EXPECT_EQ(first_message(oResult), sCase.strMessage);
        }
        EXPECT_EQ(substreams_of(oSubStreams), vecBoth) << "the list is unchanged";
    }
}

} // namespace
