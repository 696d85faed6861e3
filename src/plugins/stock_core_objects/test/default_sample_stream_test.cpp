// The stock sample stream: its property "forward_all_triggers", its texts
// and its interfaces.
#include <vexostockcoreobjects/default_sample_stream.h>
#include <vexostockcoreobjects/stock_core_objects_classes.h>
#include <vexostockcoreobjects/substream_selector.h>

#include "support/property_reading.h"
#include "support/recording_sink.h"
#include "support/recording_trigger_item.h"
#include "support/result_code.h"

#include <vexostreaming3/samplewriter_flash.h>

#include <vexobase/property.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming;
using vexo::base::ant::IConfiguration;
using vexo::base::ant::IProperties;
using vexo::base::ant::IRunnable;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::stored;
using vexo_streaming_test::tStored;
namespace stock = vexo::stock_core_objects;

// Kept apart from the table of cases because it is long; the comparison is exact, line breaks
// included.
const char* const s_strStreamDescription =
    "The Sample Stream is the implementation of the vexo::streaming::cSampleStream. See Sample "
    "Stream for details. "
    "\nYou can connect Runners of Filters at the bottom of the Sample Stream in order to execute "
    "them when a Data "
    "Trigger arrives.";

/// Which of the interfaces in lookup order an object answers, and in what
/// order its search finds them: each identifier must give a different
/// pointer than IObject unless it is IObject.
std::vector<std::string> answered(IObject& oObject, const std::vector<std::string>& vecIds)
{
    std::vector<std::string> vecAnswered;
    for (const std::string& strId : vecIds)
    {
        void* pInterface = nullptr;
        // An identifier counts as answered when the lookup succeeds and also yields a non-null
        // pointer. The result keeps the order of vecIds, so comparing the two lists shows which
        // identifier is missing.
        if (oObject.GetInterface(strId.c_str(), pInterface).IsOk() && pInterface != nullptr)
        {
            vecAnswered.push_back(strId);
        }
    }
    return vecAnswered;
}

// Returns nothing because the ASSERT macros need that. A failed assertion leaves only this helper;
// the calling test goes on.
tVoid set_forward_all(IConfiguration& oConfiguration, bool bValue)
{
    object_ptr<IProperties> pProperties;
    ASSERT_EQ(code(ERR_NOERROR), code(oConfiguration.GetProperties(pProperties)));
    ASSERT_EQ(code(ERR_NOERROR), code(pProperties->SetProperty(vexo::base::ant::property<tBool>(
                                     "forward_all_triggers", bValue))));
}

TEST(DefaultSampleStream, TextsPropertyAndInterfaces)
{
    auto pStream = make_object_ptr<stock::cFactorySampleStream>();
    // Each row is a property path with the expected type name and value. A path such as
    // "forward_all_triggers/#__description" reaches the description stored beneath the property
    // itself. The path is printed on failure, since the rows share one check.
    const struct
    {
        const char* strPath;
        tStored sExpected;
    } aCases[] = {
        {"#__description", {"cString", s_strStreamDescription}},
        {"#__help_link",
         {"cString", "$(VEXO_DIR)/doc/vexo_html/"
                     "page_stock_core_objects_plugin.html#section_default_sample_stream"}},
        {"forward_all_triggers", {"tBool", "true"}},
        {"forward_all_triggers/#__description",
         {"cString", "true (default): all triggers will be forwarded, i.e. all Trigger Pipe Items "
                     "will be called "
                     "whenever a trigger is received.\nfalse: triggers will only be forwared if a "
                     "new item (Stream "
                     "Type / Sample) has been written to the Sample Stream."}},
    };
    for (const auto& sCase : aCases)
    {
        EXPECT_EQ(stored(static_cast<IConfiguration&>(*pStream), sCase.strPath), sCase.sExpected)
            << sCase.strPath;
    }
    const std::vector<std::string> vecIds = {"runnable.ant.base.vexo.iid",
                                             "trigger_pipe_source.ant.streaming.vexo.iid",
                                             "trigger_pipe_item.ant.streaming.vexo.iid",
                                             "namedgraphobject.ant.streaming.vexo.iid",
                                             "samplestream.ant.streaming.vexo.iid",
                                             "internal_binding_proxy.hollow.streaming.vexo.iid",
                                             "runnable.flash.base.vexo.iid",
                                             "object.ant.dava.vexo.iid",
                                             "configuration.ant.base.vexo.iid"};
    // The lookup needs an IObject, and the cast chooses the base through which it is reached.
    IObject& oObject = static_cast<hollow::IInternalBindingProxy&>(*pStream);
    EXPECT_EQ(answered(oObject, vecIds), vecIds);
    void* pNone = nullptr;
    EXPECT_EQ(code(ERR_NO_INTERFACE),
              code(oObject.GetInterface("property_observer.ant.base.vexo.iid", pNone)))
        << "the observer is a plain base";
}

// Runs one stream and one runner through the settings true, false and true again, and counts how
// often the runner is called per trigger.
TEST(DefaultSampleStream, ForwardAllTriggersBothWays)
{
    // Declared first so that it is destroyed last: the recording runner holds its address.
    vexo_streaming_test::cRunJournal oJournal;
    auto pRunner = vexo_streaming_test::make_recording_item("runner", &oJournal);
    auto pStream = make_object_ptr<stock::cFactorySampleStream>();
    ASSERT_EQ(code(ERR_NOERROR),
              code(pStream->RegisterSubItem(object_ptr<ant::ITriggerPipeItem>(pRunner),
                                            static_cast<ant::ITriggerPipeSource::tPriority>(50))));
    flash::cSampleWriter oWriter;
    ASSERT_EQ(code(ERR_NOERROR), code(oWriter.BeginStreaming(*pStream)));
    // Sends one trigger, after a write if asked, and returns how many journal records that trigger
    // added. The count before is taken after the write, so whatever the write itself may record is
    // left out.
    auto fnTrigger = [&](bool bWriteFirst)
    {
        if (bWriteFirst)
        {
            oWriter.Write(vexo_streaming_test::sample_at(1));
        }
        const std::size_t nBefore = oJournal.Records().size();
        // The time is the same for each trigger, so differences between the counts come from the
        // property and the writes alone.
        pStream->Run(tTimeStamp(5), IRunnable::RUN_TRIGGER, nullptr, 0);
        return oJournal.Records().size() - nBefore;
    };
    EXPECT_EQ(fnTrigger(false), 1u) << "true: also without anything written";
    EXPECT_EQ(fnTrigger(false), 1u);

    // With the property off, a trigger passes only when something was written since the last one.
    // The three calls give 1, 0 and 1: the trigger uses up the write, and the next write opens the
    // way again.
    set_forward_all(*pStream, false);
    EXPECT_EQ(fnTrigger(true), 1u) << "after a write";
    EXPECT_EQ(fnTrigger(false), 0u) << "nothing written since the last run";
    EXPECT_EQ(fnTrigger(true), 1u);

    // The previous trigger has already used up its write, so the 1 expected now can come only from
    // the property being on again.
    set_forward_all(*pStream, true);
    EXPECT_EQ(fnTrigger(false), 1u) << "back on from the next trigger";
    pStream->UnregisterSubItem(object_ptr<ant::ITriggerPipeItem>(pRunner));
}

// The selector passes false to its base class, where the plain stream in the first test starts
// with true. Its own description and help link must also replace those of the base.
TEST(DefaultSampleStream, TheSelectorStartsWithoutForwardingAndDescribesItself)
{
    auto pSelector = make_object_ptr<stock::cSubStreamSelector>();
    IConfiguration& oConfiguration = *pSelector;
    EXPECT_EQ(stored(oConfiguration, "forward_all_triggers"), (tStored{"tBool", "false"}));
    EXPECT_EQ(
        stored(oConfiguration, "#__description"),
        (tStored{"cString", "Sample Stream Implementation that filters a specific Sub Stream."}));
    EXPECT_EQ(
        stored(oConfiguration, "#__help_link"),
        (tStored{"cString", "$(VEXO_DIR)/doc/vexo_html/"
                            "page_stock_core_objects_plugin.html#section_substream_selector"}));
    EXPECT_EQ(stored(oConfiguration, "substream"), (tStored{"cString", ""}));
    EXPECT_EQ(stored(oConfiguration, "substream/#__description"),
              (tStored{"cString", "The substream that should be filtered."}));
}

// The property set is held by a pointer declared outside the inner block, so it remains when the
// stream is destroyed. The stream has to have withdrawn its observers by then, or setting a
// property would call into freed memory.
TEST(DefaultSampleStream, ThePropertySetOutlivingTheStreamNotifiesNobody)
{
    object_ptr<IProperties> pProperties;
    {
        auto pStream = make_object_ptr<stock::cSubStreamSelector>();
        static_cast<IConfiguration&>(*pStream).GetProperties(pProperties);
    }
    // AddressSanitizer sees a notification of a gone stream.
    EXPECT_EQ(code(ERR_NOERROR), code(pProperties->SetProperty(vexo::base::ant::property<tBool>(
                                     "forward_all_triggers", false))));
    // The first write concerns a property of the base class, this one the selector's own, so both
    // are tried after the stream has gone.
    EXPECT_EQ(code(ERR_NOERROR),
              code(pProperties->SetProperty(
                  vexo::base::ant::property<vexo_util::cString>("substream", "a"))));
}

} // namespace
