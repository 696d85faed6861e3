// The pin registry: registration with its refusals, lookup by whole-name
// pattern, exact-name removal, and switching all pins at once.
#include <vexostreaming3/data_binding.h>

#include <vexostreaming3/samplestream.h>

#include "support/call_journal.h"
#include "support/journal_pins.h"
#include "support/mixin_filter.h"
#include "support/result_code.h"
#include "support/result_text.h"

#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vexo::streaming::ant;
using namespace vexo_streaming_test;
using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;

/// Counts the calls that must go through the table.
class cCountingDataBinding : public cDataBinding
{
public:
    // Declaring this overload hides the other RegisterPin forms of the base, so the
    // using-declaration after it brings the typed ones back for calls made on this class.
    tResult RegisterPin(const vexo::dava::ant::iobject_ptr<IPin>& pPin) override
    {
        // Counted before forwarding, so a refused registration counts as well.
        ++m_nRegistered;
        return cDataBinding::RegisterPin(pPin);
    }
    using cDataBinding::RegisterPin;

    // ActivatePins is expected to clean up through this virtual call when a pin refuses; the count
    // makes that visible.
    tResult DeactivatePins() override
    {
        ++m_nDeactivated;
        return cDataBinding::DeactivatePins();
    }

    // Nothing in the class resets the counters. A test that wants the calls of one step alone sets
    // them back to zero itself.
    int m_nRegistered = 0;
    int m_nDeactivated = 0;
};

/// Cannot tell its name.
class cNamelessPin : public cInPin
{
public:
    // Fails without writing to the string, so registration has to pass the error on instead of
    // storing a pin without a name.
    tResult GetName(vexo::base::ant::IString&&) const override { return ERR_FAILED; }
};

// Gives an empty string for an object that does not offer INamedGraphObject. The result of GetName
// is dropped, so a failure there is not reported.
std::string name_of(const IObject* pObject)
{
    std::string strName;
    const INamedGraphObject* pNamed = vexo::dava::ant::dava_cast<const INamedGraphObject*>(pObject);
    if (pNamed != nullptr)
    {
        // The adapter wraps the address of strName, so GetName writes straight into the local
        // string.
        pNamed->GetName(vexo::base::ant::vexo_string<std::string>(&strName));
    }
    return strName;
}

// Asks the registry anew on each call and keeps the order of GetPins, so comparing the result
// checks content and order together. It uses EXPECT because the fatal ASSERT macros need a
// function that returns void.
std::vector<std::string> pins_of(const cDataBinding& oBinding)
{
    object_enum<IPin> lstPins;
    EXPECT_EQ(code(oBinding.GetPins(lstPins)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pPin : lstPins)
    {
        // The temporary object_ptr lives until the end of the whole expression, so the raw pointer
        // stays valid while name_of runs.
        vecNames.push_back(name_of(object_ptr<IObject>(pPin).Get()));
    }
    return vecNames;
}

// GoogleTest builds a new fixture for each test, so no test sees pins or journal entries of
// another.
struct DataBinding : ::testing::Test
{
    // Shared by the pins that In and Out make: their calls land in one sequence, which lets a test
    // check the order between different pins.
    tCallJournal m_pJournal = std::make_shared<cCallJournal>();
    cCountingDataBinding m_oBinding;

    object_ptr<cJournalInPin> In(const char* strName)
    {
        return make_object_ptr<cJournalInPin>(strName, m_pJournal);
    }
    object_ptr<cJournalOutPin> Out(const char* strName)
    {
        return make_object_ptr<cJournalOutPin>(strName, m_pJournal);
    }

    // The explicit conversion selects the typed overload for input pins; the sibling below does
    // the same for outputs. Both fill m_oBinding, not the local registries some tests create.
    tResult Register(const object_ptr<cJournalInPin>& pPin)
    {
        return m_oBinding.RegisterPin(object_ptr<IInPin>(pPin));
    }
    tResult Register(const object_ptr<cJournalOutPin>& pPin)
    {
        return m_oBinding.RegisterPin(object_ptr<IOutPin>(pPin));
    }
};

} // namespace

TEST_F(DataBinding, FindPinMatchesTheWholeNameAsAPattern)
{
    ASSERT_EQ(code(Register(In("input"))), 0);
    ASSERT_EQ(code(Register(Out("output"))), 0);

    struct tCase
    {
        const char* strName;
        const char* strFound; ///< null: not found
    };
    // "in" is only a prefix of "input" and fails, and case matters. ".*" fits both names and
    // yields the one registered first. "out|in.*" yields "input" because its first branch covers
    // only part of "output". "(" is no valid expression, yet ends as an ordinary miss.
    const tCase aCases[] = {
        {"input", "input"}, {"output", "output"}, {"o.*", "output"},     {".*", "input"},
        {"in", nullptr},    {"put", nullptr},     {"Input", nullptr},    {"inputs", nullptr},
        {"(", nullptr},     {"", nullptr},        {"out|in.*", "input"}, {"[io]nput", "input"},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        // A new pointer for each row, so a pin found by an earlier row cannot influence the check
        // for an empty result.
        object_ptr<IObject> pPin;
        const tResult nResult = m_oBinding.FindPin(sCase.strName, pPin);
        if (sCase.strFound != nullptr)
        {
            EXPECT_EQ(code(nResult), 0);
            EXPECT_EQ(name_of(pPin.Get()), sCase.strFound);
        }
        else
        {
            EXPECT_EQ(code(nResult), code(ERR_NOT_FOUND));
            EXPECT_EQ(first_message(nResult),
                      "Unable to find pin with name '" + std::string(sCase.strName) + "'");
            EXPECT_FALSE(pPin);
        }
    }
    object_ptr<IObject> pNone;
    // A null name is an argument error, unlike the empty string above, which is a pattern that
    // fits neither name.
    EXPECT_EQ(code(m_oBinding.FindPin(nullptr, pNone)), code(ERR_POINTER));

    // The caller's kind filters: the first match is taken or refused.
    object_ptr<IInPin> pIn;
    EXPECT_EQ(code(m_oBinding.FindPin(".*", pIn)), 0);
    EXPECT_TRUE(pIn);
    object_ptr<IOutPin> pOut;
    // The pattern meets "input" first, and that pin is no IOutPin. The search does not go on to
    // "output", although it would fit; "o.*" below succeeds because it passes over "input" by
    // name.
    EXPECT_EQ(code(m_oBinding.FindPin(".*", pOut)), code(ERR_NO_INTERFACE));
    EXPECT_FALSE(pOut);
    EXPECT_EQ(code(m_oBinding.FindPin("o.*", pOut)), 0);
}

TEST_F(DataBinding, RegistrationsThatAreRefused)
{
    struct tCase
    {
        const char* strRegistered;
        const char* strNew;
        bool bAccepted;
    };
    // The check is not symmetric. With "input" registered, the new name "in.*" matches it and is
    // refused. The other way round, the pattern "input" does not match the text "in.*", so both
    // may stay. Likewise "a.b" matches "axb", but "axb" does not match "a.b".
    const tCase aCases[] = {
        // The new name is the pattern.
        {"input", "in.*", false},
        {"in.*", "input", true},
        {"input", "input", false},
        {"input", "Input", true},
        // A name that does not compile matches nothing, itself included.
        {"(", "(", true},
        {"a.b", "axb", true},
        {"axb", "a.b", false},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(std::string(sCase.strRegistered) + " then " + sCase.strNew);
        // Each row gets its own registry, which also keeps these calls out of the count taken from
        // m_oBinding at the end.
        cDataBinding oBinding;
        ASSERT_EQ(code(oBinding.RegisterPin(object_ptr<IInPin>(In(sCase.strRegistered)))), 0);
        // An output pin is tried against a registered input pin: names must be distinct across
        // both directions.
        const tResult nResult = oBinding.RegisterPin(object_ptr<IOutPin>(Out(sCase.strNew)));
        if (sCase.bAccepted)
        {
            EXPECT_EQ(code(nResult), 0);
            EXPECT_EQ(pins_of(oBinding),
                      (std::vector<std::string>{sCase.strRegistered, sCase.strNew}));
        }
        else
        {
            EXPECT_EQ(code(nResult), code(ERR_RESOURCE_IN_USE));
            // The text quotes the new name, not the registered one it collided with; for the first
            // row that is 'in.*'.
            EXPECT_EQ(first_message(nResult), "There is already a pin with the name '" +
                                                  std::string(sCase.strNew) + "' registered.");
            // A refusal leaves the registry as it was.
            EXPECT_EQ(pins_of(oBinding), std::vector<std::string>{sCase.strRegistered});
        }
    }

    EXPECT_EQ(code(m_oBinding.RegisterPin(object_ptr<IPin>())), code(ERR_POINTER));
    EXPECT_EQ(code(m_oBinding.RegisterPin(object_ptr<IInPin>())), code(ERR_POINTER));
    EXPECT_EQ(code(m_oBinding.RegisterPin(object_ptr<IInPin>(make_object_ptr<cNamelessPin>()))),
              code(ERR_FAILED));
    EXPECT_TRUE(pins_of(m_oBinding).empty());
    // The typed forms go through the table.
    EXPECT_EQ(m_oBinding.m_nRegistered, 3);
}

TEST_F(DataBinding, UnregisterPinComparesTheExactName)
{
    // The order matters: with "axb" registered first, "a.b" would match it as a pattern and be
    // refused.
    const object_ptr<cJournalInPin> pDotted = In("a.b");
    ASSERT_EQ(code(Register(pDotted)), 0);
    ASSERT_EQ(code(Register(In("axb"))), 0);
    // Activated so that a removal which deactivates the pin would leave a trace; the journal is
    // then cleared of this call itself.
    ASSERT_EQ(code(pDotted->SetActive()), 0);
    m_pJournal->Clear();

    // Another pin object of the same name counts: names identify pins.
    EXPECT_EQ(code(m_oBinding.UnregisterPin(object_ptr<IPin>(In("a.b")))), 0);
    // That "axb" survives shows plain comparison, since "a.b" read as a pattern would fit both
    // pins.
    EXPECT_EQ(pins_of(m_oBinding), std::vector<std::string>{"axb"});
    // This is the object that was registered, but its entry went with the namesake above, so it is
    // no longer found.
    const tResult nAgain = m_oBinding.UnregisterPin(object_ptr<IPin>(pDotted));
    EXPECT_EQ(code(nAgain), code(ERR_NOT_FOUND));
    // Unlike a miss in FindPin, this failure carries no text.
    EXPECT_STREQ(nAgain.GetDescription(), "");
    // As a pattern "a.*" would fit the remaining "axb"; as plain text it equals nothing.
    EXPECT_EQ(code(m_oBinding.UnregisterPin(object_ptr<IPin>(In("a.*")))), code(ERR_NOT_FOUND));
    EXPECT_EQ(code(m_oBinding.UnregisterPin(object_ptr<IPin>())), code(ERR_POINTER));
    EXPECT_EQ(pins_of(m_oBinding), std::vector<std::string>{"axb"});
    // Neither deactivated nor disconnected.
    EXPECT_TRUE(m_pJournal->Calls().empty());
}

TEST_F(DataBinding, PinsAreListedInRegistrationOrderBehindWhatTheListHeld)
{
    // "z_out" comes before "a_in" on purpose: an alphabetical listing would fail the comparison
    // below.
    const object_ptr<cJournalOutPin> pOut = Out("z_out");
    ASSERT_EQ(code(Register(pOut)), 0);
    ASSERT_EQ(code(Register(In("a_in"))), 0);

    object_enum<IPin> lstPins;
    // This pin is only in the list and is not registered. GetPins must append behind it and not
    // clear the list first.
    lstPins.PushObject(object_ptr<IPin>(In("before")));
    EXPECT_EQ(code(m_oBinding.GetPins(lstPins)), 0);
    std::vector<std::string> vecNames;
    for (const auto& pPin : lstPins)
    {
        vecNames.push_back(name_of(object_ptr<IObject>(pPin).Get()));
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"before", "z_out", "a_in"}));

    // A renamed pin is found and listed under its new name.
    ASSERT_EQ(code(pOut->SetName("renamed")), 0);
    object_ptr<IObject> pFound;
    EXPECT_EQ(code(m_oBinding.FindPin("renamed", pFound)), 0);
    EXPECT_EQ(code(m_oBinding.FindPin("z_out", pFound)), code(ERR_NOT_FOUND));
    EXPECT_EQ(pins_of(m_oBinding), (std::vector<std::string>{"renamed", "a_in"}));
    EXPECT_EQ(code(m_oBinding.UnregisterPin(object_ptr<IPin>(Out("renamed")))), 0);
}

TEST_F(DataBinding, ReleasingAndDestroyingLeaveThePinsConnected)
{
    auto pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>("s");
    const object_ptr<cJournalInPin> pIn = In("in");
    // Connected directly and not through the registry, so the connection exists before the pin is
    // registered.
    ASSERT_EQ(code(pIn->Connect(object_ptr<ISampleStream>(pStream))), 0);
    {
        cDataBinding oBinding;
        ASSERT_EQ(code(oBinding.RegisterPin(object_ptr<IInPin>(pIn))), 0);
        EXPECT_EQ(code(oBinding.ReleasePins()), 0);
        EXPECT_TRUE(pins_of(oBinding).empty());
        object_ptr<IObject> pFound;
        EXPECT_EQ(code(oBinding.FindPin("in", pFound)), code(ERR_NOT_FOUND));
        // Registering again shows that the name is free after ReleasePins, and it gives the
        // destructor at the end of this scope a registry that still holds a pin.
        ASSERT_EQ(code(oBinding.RegisterPin(object_ptr<IInPin>(pIn))), 0);
    }
    EXPECT_TRUE(pIn->IsConnected());
    // The journal was not cleared after Connect, so this also relies on Connect leaving no entry.
    EXPECT_TRUE(m_pJournal->Calls().empty());
    EXPECT_EQ(code(pIn->Disconnect()), 0);
}

TEST_F(DataBinding, ActivationStopsAtTheFirstRefusalAndTakesEveryPinDownAgain)
{
    const object_ptr<cJournalInPin> pFirst = In("first");
    const object_ptr<cJournalOutPin> pSecond = Out("second");
    const object_ptr<cJournalInPin> pThird = In("third");
    ASSERT_EQ(code(Register(pFirst)), 0);
    ASSERT_EQ(code(Register(pSecond)), 0);
    ASSERT_EQ(code(Register(pThird)), 0);

    EXPECT_EQ(code(m_oBinding.ActivatePins()), 0);
    // Take must empty the journal as well, since each comparison lists only the calls made since
    // the one before.
    EXPECT_EQ(m_pJournal->Take(),
              (std::vector<std::string>{"first.SetActive", "second.SetActive", "third.SetActive"}));
    EXPECT_EQ(code(m_oBinding.DeactivatePins()), 0);
    EXPECT_EQ(
        m_pJournal->Take(),
        (std::vector<std::string>{"first.SetInactive", "second.SetInactive", "third.SetInactive"}));
    // The direct call above has already counted one; reset, so that the final count comes from the
    // failed activation alone.
    m_oBinding.m_nDeactivated = 0;

    // A code and text of its own show that ActivatePins hands the pin's result on rather than
    // replacing it.
    pSecond->RefuseActivation(
        tResult(ERR_INVALID_STATE, "not now", __LINE__, __FILE__, "SetActive"));
    const tResult nResult = m_oBinding.ActivatePins();
    EXPECT_EQ(code(nResult), code(ERR_INVALID_STATE));
    EXPECT_EQ(first_message(nResult), "not now");
    // The third pin is never asked; all three are deactivated through the
    // table, in registration order.
    EXPECT_EQ(m_pJournal->Take(),
              (std::vector<std::string>{"first.SetActive", "second.SetActive", "first.SetInactive",
                                        "second.SetInactive", "third.SetInactive"}));
    // The cleanup covers the pin that refused and the one that was never asked, not just those
    // that had become active.
    EXPECT_EQ(m_oBinding.m_nDeactivated, 1);
}

TEST_F(DataBinding, DisconnectCallsEveryPinAndIgnoresRefusals)
{
    auto pStream = make_object_ptr<vexo::streaming::flash::cSampleStream>("s");
    const object_ptr<cJournalInPin> pActive = In("active");
    const object_ptr<cJournalOutPin> pIdle = Out("idle");
    ASSERT_EQ(code(Register(pActive)), 0);
    ASSERT_EQ(code(Register(pIdle)), 0);
    ASSERT_EQ(code(pActive->Connect(object_ptr<ISampleStream>(pStream))), 0);
    ASSERT_EQ(code(pIdle->Connect(object_ptr<ISampleStream>(pStream))), 0);
    // An active pin refuses to disconnect, which sets it apart from the idle one although both are
    // connected.
    ASSERT_EQ(code(pActive->SetActive()), 0);
    m_pJournal->Clear();

    // The active pin refuses; the next one is disconnected all the same.
    EXPECT_EQ(code(m_oBinding.Disconnect()), 0);
    EXPECT_EQ(m_pJournal->Take(),
              (std::vector<std::string>{"active.Disconnect", "idle.Disconnect"}));
    // The registry reports success, so the refusal shows only in the state of the pin.
    EXPECT_TRUE(pActive->IsConnected());
    EXPECT_FALSE(pIdle->IsConnected());
    // Once the pins are inactive the same call succeeds: deactivating has to come before
    // disconnecting.
    ASSERT_EQ(code(m_oBinding.DeactivatePins()), 0);
    EXPECT_EQ(code(m_oBinding.Disconnect()), 0);
    EXPECT_FALSE(pActive->IsConnected());
}

TEST(DataBindingMixin, AFilterOffersItsRegistryThroughIDataBinding)
{
    auto pFilter = make_object_ptr<cMixinFilter>("flt");
    ASSERT_TRUE(pFilter->AddInPin("video"));
    ASSERT_TRUE(pFilter->AddOutPin("video_out"));
    tResult nRefused;
    // Read as a pattern, "vid.*" fits the existing "video", so the filter applies the registry's
    // own rule and the pin is not added.
    EXPECT_FALSE(pFilter->AddInPin("vid.*", &nRefused));
    EXPECT_EQ(code(nRefused), code(ERR_RESOURCE_IN_USE));

    // Going through IObject makes the cast find IDataBinding as a caller would who knows nothing
    // of the concrete filter type.
    IDataBinding* pBinding = vexo::dava::ant::dava_cast<IDataBinding*>(
        static_cast<IObject*>(static_cast<INamedGraphObject*>(pFilter.Get())));
    ASSERT_NE(pBinding, nullptr);
    object_ptr<IOutPin> pOut;
    // ".+" asks for at least one more character, so "video" is passed over. With "video.*" the
    // input pin would match first and the lookup would end in ERR_NO_INTERFACE.
    EXPECT_EQ(code(pBinding->FindPin("video.+", pOut)), 0);
    object_enum<IPin> lstPins;
    EXPECT_EQ(code(pBinding->GetPins(lstPins)), 0);
    EXPECT_EQ(lstPins.GetSize(), 2u);
}
