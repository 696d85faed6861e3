// The helpers of filter bases: inner pipes from names or items, and the
// input pin of a newer reader.
#include <vexostreaming3/filterbase.h>

#include <vexostreaming3/data_binding.h>
#include <vexostreaming3/pin_flash.h>
#include <vexostreaming3/runner.h>
#include <vexostreaming3/runtime_behaviour.h>

#include "support/recording_streamer.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo_streaming_test::code;
using vexo_streaming_test::first_message;

namespace ant = vexo::streaming::ant;
namespace flash = vexo::streaming::flash;

// Tests compare these lists as whole vectors, so the number of names and their order both have to
// match.
typedef std::vector<std::string> tNames;

/// What create_inner_pipe and create_pin need of an object.
class cObject : public ant::cDataBinding, public ant::cRuntimeBehaviour
{
public:
    // The refusal comes before the base class sees the pipe, so a refused pipe never enters the
    // list that PipeCount counts. The stored result is returned as it is, which lets a test follow
    // its code and message through create_inner_pipe.
    tResult RegisterInnerPipe(const vexo::dava::ant::iobject_ptr<ant::ITriggerPipe>& pPipe) override
    {
        if (m_oRefusePipe.IsFailed())
        {
            return m_oRefusePipe;
        }
        return cRuntimeBehaviour::RegisterInnerPipe(pPipe);
    }

    object_ptr<ant::IPin> AddPin(const char* strName, bool bOutput = false)
    {
        object_ptr<ant::IPin> pPin;
        if (bOutput)
        {
            pPin = make_object_ptr<flash::cOutPin>(strName);
        }
        else
        {
            pPin = make_object_ptr<flash::cInPin>(strName);
        }
        EXPECT_EQ(code(ERR_NOERROR), code(RegisterPin(pPin)));
        return pPin;
    }

    object_ptr<ant::IRunner> AddRunner(const char* strName)
    {
        object_ptr<ant::IRunner> pRunner(make_object_ptr<flash::cRunner>(strName));
        EXPECT_EQ(code(ERR_NOERROR), code(RegisterRunner(pRunner)));
        return pRunner;
    }

    tSize PipeCount() const
    {
        vexo::dava::ant::object_enum<ant::ITriggerPipe> lstPipes;
        GetInnerPipes(lstPipes);
        return lstPipes.GetSize();
    }

    // A default-constructed result does not count as failed, so pipes are accepted until a test
    // stores an error here. From then on registrations are refused with that error.
    tResult m_oRefusePipe;
};

// Pipes, pins and runners can all be passed, as nothing but GetName is needed. The adapter writes
// the name through the pointer into strName.
template <typename T>
std::string name_of(const T& oNamed)
{
    std::string strName;
    oNamed.GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    return strName;
}

/// The items below @p oSource: "<name> <priority>".
tNames below(const ant::ITriggerPipeSource& oSource)
{
    vexo::dava::ant::object_enum<const ant::ITriggerPipeItem> lstItems;
    oSource.GetSubItems(lstItems);
    tNames vecNames;
    for (const auto& pItem : lstItems)
    {
        // The items are known only as ITriggerPipeItem, so reading a name needs a cast. An item
        // without INamedGraphObject becomes "?" and keeps its place, so it still shows up in a
        // comparison.
        const auto* pNamed = vexo::dava::ant::dava_cast<const ant::INamedGraphObject*>(pItem.Get());
        vecNames.push_back(pNamed != nullptr ? name_of(*pNamed) : "?");
    }
    return vecNames;
}

// One string holds the whole list, with the names parted by semicolons: "in;process;out" gives
// three entries.
vexo_util::cStringList names(const char* strList)
{
    return vexo_util::cStringList(vexo_util::cString(strList));
}

TEST(CreateInnerPipe, ChainsTheNamedPinsAndRunners)
{
    cObject oObject;
    const auto pIn = oObject.AddPin("in");
    const auto pRunner = oObject.AddRunner("process");
    const auto pOut = oObject.AddPin("out", true);
    EXPECT_EQ(code(ERR_NOERROR), code(ant::create_inner_pipe(oObject, names("in;process;out"))));
    // Each item gets the next one as its sub-item: "process" hangs below "in" and "out" below
    // "process". "out" must not appear below "in" as well.
    EXPECT_EQ(below(*pIn), (tNames{"process"}));
    EXPECT_EQ(below(*pRunner), (tNames{"out"}));

    vexo::dava::ant::object_enum<ant::ITriggerPipe> lstPipes;
    oObject.GetInnerPipes(lstPipes);
    ASSERT_EQ(lstPipes.GetSize(), 1u);
    EXPECT_EQ(name_of(**lstPipes.begin()), "generated_pipe");
    object_ptr<const ant::ITriggerPipeSource> pFirst;
    (*lstPipes.begin())->GetFirstItem(pFirst);
    EXPECT_EQ(pFirst.Get(), static_cast<const ant::ITriggerPipeSource*>(pIn.Get()));

    // Each call makes one more pipe.
    EXPECT_EQ(code(ERR_NOERROR), code(ant::create_inner_pipe(oObject, names("in;process"))));
    EXPECT_EQ(oObject.PipeCount(), 2u);
}

TEST(CreateInnerPipe, ANameThatIsNeitherMakesNothing)
{
    cObject oObject;
    const auto pIn = oObject.AddPin("in");
    const tResult oResult = ant::create_inner_pipe(oObject, names("in;nothing"));
    EXPECT_EQ(code(oResult), code(ERR_NOT_FOUND));
    EXPECT_EQ(first_message(oResult), "") << "a bare code";
    EXPECT_EQ(oObject.PipeCount(), 0u);
    // "in" is a valid name, so a link made before the whole list was resolved would be left over
    // here.
    EXPECT_EQ(below(*pIn), tNames{});
}

TEST(CreateInnerPipe, ExactNamesFirstThenThePinWinsThenThePattern)
{
    cObject oObject;
    const auto pBoth = oObject.AddPin("both");
    // The runner is accepted although a pin already has this name: the two kinds do not compete
    // for names on registration, so the lookup has to choose.
    oObject.AddRunner("both");
    const auto pRx = oObject.AddPin("rx");
    // Read as a pattern, "r." also matches the pin "rx", because the dot stands for one character.
    // A lookup that tried patterns first could pick that pin.
    const auto pDot = oObject.AddRunner("r.");
    const auto pPlus = oObject.AddPin("a+");
    const auto pTarget = oObject.AddRunner("target");

    // A pin and a runner of one name: the pin.
    EXPECT_EQ(code(ERR_NOERROR), code(ant::create_inner_pipe(oObject, names("both;target"))));
    EXPECT_EQ(below(*pBoth), (tNames{"target"}));
    // The runner named "r.", not the pin its pattern matches.
    EXPECT_EQ(code(ERR_NOERROR), code(ant::create_inner_pipe(oObject, names("r.;target"))));
    EXPECT_EQ(below(*pDot), (tNames{"target"}));
    EXPECT_EQ(below(*pRx), tNames{});
    // "a+" is no pattern of itself.
    EXPECT_EQ(code(ERR_NOERROR), code(ant::create_inner_pipe(oObject, names("a+;target"))));
    EXPECT_EQ(below(*pPlus), (tNames{"target"}));
    // Without an equal name the pattern decides.
    EXPECT_EQ(code(ERR_NOERROR), code(ant::create_inner_pipe(oObject, names("r[x];target"))));
    // "r[x]" equals no registered name. As a pattern it matches "rx" but not "r.", so the choice
    // is unambiguous.
    EXPECT_EQ(below(*pRx), (tNames{"target"}));
}

TEST(CreateInnerPipe, FromItemsAndARefusedRegistration)
{
    cObject oObject;
    const auto pIn = oObject.AddPin("in");
    const auto pRunner = oObject.AddRunner("in_runner");
    vexo::dava::ant::object_enum<ant::ITriggerPipeItem> lstItems;
    lstItems.PushObject(object_ptr<ant::ITriggerPipeItem>(pIn));
    lstItems.PushObject(object_ptr<ant::ITriggerPipeItem>(pRunner));
    EXPECT_EQ(code(ERR_NOERROR), code(ant::create_inner_pipe(oObject, lstItems)));
    EXPECT_EQ(below(*pIn), (tNames{"in_runner"}));

    // Both names resolve, as the items are registered, so the registration of the pipe is the step
    // that fails.
    oObject.m_oRefusePipe = tResult(ERR_INVALID_STATE, "no more pipes", 1, "f", "g");
    const tResult oResult = ant::create_inner_pipe(oObject, names("in;in_runner"));
    EXPECT_EQ(code(oResult), code(ERR_INVALID_STATE));
    EXPECT_EQ(first_message(oResult), "no more pipes");
    // The refusal was built with file "f" and function "g". The result now names the place in
    // create_inner_pipe that passed it on, while code and message stay the same.
    EXPECT_STREQ(oResult.GetFile(), "src/libraries/streaming3/include/vexostreaming3/filterbase");
    EXPECT_STREQ(oResult.GetFunction(), "create_inner_pipe");
    EXPECT_EQ(oObject.PipeCount(), 1u);
}

TEST(FindPin, ExactlyFirstAndTheTypedPointersCheck)
{
    cObject oObject;
    const auto pPlus = oObject.AddPin("a+");
    // As a pattern, "a+" matches "aa" but not the text "a+". A lookup by pattern alone would end
    // at this output pin, which cannot fill an IInPin pointer.
    oObject.AddPin("aa", true);
    object_ptr<ant::IInPin> pIn;
    EXPECT_EQ(code(ERR_NOERROR), code(ant::find_pin(oObject, "a+", pIn)));
    EXPECT_EQ(static_cast<ant::IPin*>(pIn.Get()), pPlus.Get());
    object_ptr<ant::IInPin> pWrong;
    const tResult oWrong = ant::find_pin(oObject, "aa", pWrong);
    // The pin is found by name, but it is an output pin. The failed cast has a code of its own, so
    // a caller can tell a wrong direction from a missing pin.
    EXPECT_EQ(code(oWrong), code(ERR_NO_INTERFACE));
    object_ptr<ant::IInPin> pNone;
    EXPECT_EQ(first_message(ant::find_pin(oObject, "b", pNone)),
              "Unable to find pin with name 'b'");
}

TEST(CreatePin, TheReaderRegistersOnItsNewPin)
{
    cObject oObject;
    vexo_streaming_test::cStreamerJournal oJournal;
    vexo_streaming_test::cRecordingStreamer oReader("video", oJournal);
    object_ptr<ant::IInPin> pPin;
    EXPECT_EQ(code(ERR_NOERROR), code(flash::create_pin(oObject, oReader, pPin)));
    ASSERT_TRUE(pPin);
    // create_pin is given no name; the pin takes over the name of the reader.
    EXPECT_EQ(name_of(*pPin), "video");
    object_ptr<ant::IPin> pFound;
    EXPECT_EQ(code(ERR_NOERROR), code(oObject.FindPin("video", pFound)));
    EXPECT_EQ(pFound.Get(), static_cast<ant::IPin*>(pPin.Get()));

    // A second pin of that name is not registered; the reader moves to it.
    vexo_streaming_test::cRecordingStreamer oSecond("video", oJournal);
    object_ptr<ant::IInPin> pSecond;
    const tResult oResult = flash::create_pin(oObject, oSecond, pSecond);
    EXPECT_EQ(code(oResult), code(ERR_RESOURCE_IN_USE));
    EXPECT_EQ(first_message(oResult), "There is already a pin with the name 'video' registered.");
    // The out pointer stays empty on failure, so a caller is not handed a pin that oObject does
    // not know.
    EXPECT_FALSE(pSecond);
}

} // namespace
