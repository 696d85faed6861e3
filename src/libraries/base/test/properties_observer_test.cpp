// Property observers: what notifies them and in which order, registration
// on paths, unregistering exactly one observer, and observers that change
// the observer lists, the property or the container while they are called.
#include <vexobase/property.h>

#include "properties_test_support.h"

#include <vexobase/properties_intf.h>
#include <vexobase/property_types.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace properties_test;
using vexo::dava::ant::make_object_ptr;
using vexo_util::cString;

// One entry per notification in the order of the calls, so comparing two logs checks number, order
// and content at once.
typedef std::vector<std::string> tLog;

/// Writes "<id>:<name>=<text>" per call; runs a one-shot action when set.
class cObserver : public IPropertyObserver
{
public:
    // Several observers share one log, which makes the order between them visible. The log is held
    // by reference and must outlive the observer.
    cObserver(std::string strId, tLog& oLog) : m_strId(std::move(strId)), m_oLog(oLog) {}

    virtual ~cObserver() = default;

    void Notify(const IProperty& oProperty) override
    {
        // Written before the action runs, so an observer's own entry comes ahead of those its
        // action causes.
        m_oLog.push_back(m_strId + ":" + NameOf(oProperty) + "=" + TextOf(*oProperty.GetValue()));
        m_strLastType = TypeOf(*oProperty.GetValue());
        if (m_fnOnce)
        {
            // The action is taken out of the member before it runs, because it may set or register
            // on the same property and so call Notify on this observer again; a member still set
            // would then run a second time. A moved-from std::function has an unspecified content,
            // hence the explicit nullptr.
            std::function<void()> fnAction = std::move(m_fnOnce);
            m_fnOnce = nullptr;
            fnAction();
        }
    }

    const std::string m_strId;
    tLog& m_oLog;
    // Type of the value last seen. The logged text cannot tell the number 12 from the string "12".
    std::string m_strLastType;
    // Empty means that Notify just logs. An exception thrown by the action leaves Notify.
    std::function<void()> m_fnOnce;
};

tResult SetInt(IProperties& oProperties, const char* strName, tInt32 nValue)
{
    return oProperties.SetProperty(property<tInt32>(strName, nValue));
}

/// 'a' = 1 with the sub-property 'b' = 2, and 'c' = 3.
void Fill(IProperties& oProperties)
{
    // A failed ASSERT leaves this function but not the test that called it.
    ASSERT_TRUE(SetInt(oProperties, "a", 1).IsOk());
    // The path names the parent and the property brings its own name, so the value ends up at a/b.
    ASSERT_TRUE(oProperties.SetPropertyByPath("a", property<tInt32>("b", 2)).IsOk());
    ASSERT_TRUE(SetInt(oProperties, "c", 3).IsOk());
}

TEST(PropertiesObserverTest, RegistrationNotifiesAtOnce)
{
    tLog oLog;
    cObserver oFirst("1", oLog);
    cObserver oSecond("2", oLog);
    cProperties oProperties;
    Fill(oProperties);

    ASSERT_TRUE(oProperties.RegisterPropertyObserver("a", oFirst).IsOk());
    EXPECT_EQ(oLog, (tLog{"1:a=1"}));
    oLog.clear();
    ASSERT_TRUE(oProperties.RegisterPropertyObserver("a", oSecond).IsOk());
    // The second registration calls the first observer again too: the whole list of the entry is
    // notified, not just the newcomer.
    EXPECT_EQ(oLog, (tLog{"1:a=1", "2:a=1"}));
    oLog.clear();
    // No check for duplicates: a second registration is a second entry.
    ASSERT_TRUE(oProperties.RegisterPropertyObserver("a", oFirst).IsOk());
    EXPECT_EQ(oLog, (tLog{"1:a=1", "2:a=1", "1:a=1"}));
    oLog.clear();
    ASSERT_TRUE(SetInt(oProperties, "a", 5).IsOk());
    EXPECT_EQ(oLog, (tLog{"1:a=5", "2:a=5", "1:a=5"}));
}

// Each row runs one action on a fresh container with observers 1 and 2 on 'a'. An empty
// expectation means that the action must stay silent.
TEST(PropertiesObserverTest, WhatNotifies)
{
    struct tCase
    {
        const char* strLabel;
        std::function<tVoid(cProperties&)> fnAction;
        tLog oExpected;
    };
    // Text that does not parse still counts as a successful set: the stored 1 stays and is
    // reported again. The empty path addresses the container itself, so 'a' is set directly.
    // Setting a/b is silent for observers of 'a', since notifications do not travel up to the
    // parent.
    const tCase oCases[] = {
        {"SetProperty of the name",
         [](cProperties& o) { EXPECT_TRUE(SetInt(o, "a", 7).IsOk()); },
         {"1:a=7", "2:a=7"}},
        {"SetProperty with text that does not parse",
         [](cProperties& o) { EXPECT_TRUE(o.SetProperty(property<cString>("a", "abc")).IsOk()); },
         {"1:a=1", "2:a=1"}},
        {"SetPropertyByPath with the empty path",
         [](cProperties& o)
         { EXPECT_TRUE(o.SetPropertyByPath("", property<tInt32>("a", 8)).IsOk()); },
         {"1:a=8", "2:a=8"}},
        {"Set from a container that holds the name",
         [](cProperties& o)
         {
             cProperties oSource;
             SetInt(oSource, "a", 9);
             EXPECT_TRUE(o.Set(oSource).IsOk());
         },
         {"1:a=9", "2:a=9"}},
        {"assignment from a container that holds the name",
         [](cProperties& o)
         {
             cProperties oSource;
             SetInt(oSource, "a", 10);
             o = oSource;
         },
         {"1:a=10", "2:a=10"}},
        {"CreateProperty of the name",
         [](cProperties& o)
         { EXPECT_NE(o.CreateProperty("a", property_value<tInt32>(11)), nullptr); },
         {"1:a=11", "2:a=11"}},
        {"SetProperty of another name", [](cProperties& o) { SetInt(o, "c", 1); }, {}},
        {"SetProperty of a new name", [](cProperties& o) { SetInt(o, "new", 1); }, {}},
        {"CreateProperty of another name",
         [](cProperties& o) { o.CreateProperty("c", property_value<tInt32>(1)); },
         {}},
        {"a sub-property is set",
         [](cProperties& o)
         { EXPECT_TRUE(o.SetPropertyByPath("a", property<tInt32>("b", 4)).IsOk()); },
         {}},
        {"GetProperty",
         [](cProperties& o)
         {
             property<tInt32> oRead;
             EXPECT_TRUE(o.GetProperty("a", oRead).IsOk());
         },
         {}},
        {"Get into another container",
         [](cProperties& o)
         {
             cProperties oOther;
             EXPECT_TRUE(o.Get(oOther).IsOk());
         },
         {}},
        {"RemoveProperty", [](cProperties& o) { EXPECT_TRUE(o.RemoveProperty("a").IsOk()); }, {}},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        tLog oLog;
        cObserver oFirst("1", oLog);
        cObserver oSecond("2", oLog);
        {
            // The container lives in an inner scope so that its end can be checked as well. The
            // observers are declared outside because the container refers to them until it goes.
            cProperties oProperties;
            Fill(oProperties);
            ASSERT_TRUE(oProperties.RegisterPropertyObserver("a", oFirst).IsOk());
            ASSERT_TRUE(oProperties.RegisterPropertyObserver("a", oSecond).IsOk());
            // Drops the entries that the two registrations caused, so that the comparison sees the
            // action alone.
            oLog.clear();
            oCase.fnAction(oProperties);
            EXPECT_EQ(oLog, oCase.oExpected);
            oLog.clear();
        }
        // Nor does the end of the container.
        EXPECT_EQ(oLog, tLog{});
    }
}

TEST(PropertiesObserverTest, ObserversSeeTheStoredProperty)
{
    tLog oLog;
    cObserver oObserver("1", oLog);
    cProperties oProperties;
    Fill(oProperties);
    ASSERT_TRUE(oProperties.RegisterPropertyObserver("a", oObserver).IsOk());
    oLog.clear();

    // The text is taken into the stored tInt32.
    ASSERT_TRUE(oProperties.SetProperty(property<cString>("a", "12")).IsOk());
    EXPECT_EQ(oLog, (tLog{"1:a=12"}));
    // The stored type survives the set: the observer gets the converted number, not the cString
    // that was passed in.
    EXPECT_EQ(oObserver.m_strLastType, "tInt32");
}

TEST(PropertiesObserverTest, NoNotificationWhenSetFails)
{
    tLog oLog;
    cObserver oObserver("1", oLog);
    cProperties oProperties;
    ASSERT_TRUE(
        oProperties.SetProperty(cSourceProperty("n", cSourceValue("myType", {}, "t"))).IsOk());
    ASSERT_TRUE(oProperties.RegisterPropertyObserver("n", oObserver).IsOk());
    oLog.clear();

    // Has the same type name as the stored value, so the failure comes from the Fail setting and
    // not from a different type. Its text "u" must not show up in the log.
    cSourceValue oBad("myType", {}, "u");
    oBad.m_eType = cSourceValue::Fail;
    EXPECT_TRUE(oProperties.SetProperty(cSourceProperty("n", oBad)).IsFailed());
    EXPECT_EQ(oLog, tLog{});
    // A good value afterwards shows that the failed set did not cost the observer its
    // registration.
    EXPECT_TRUE(
        oProperties.SetProperty(cSourceProperty("n", cSourceValue("myType", {}, "v"))).IsOk());
    EXPECT_EQ(oLog, (tLog{"1:n=v"}));
}

TEST(PropertiesObserverTest, RegistrationOnPaths)
{
    // Both separators must lead to the same sub-property.
    for (const char* strPath : {"a/b", "a\\b"})
    {
        SCOPED_TRACE(strPath);
        tLog oLog;
        cObserver oObserver("b", oLog);
        cProperties oProperties;
        Fill(oProperties);
        ASSERT_TRUE(oProperties.RegisterPropertyObserver(strPath, oObserver).IsOk());
        // The observer is handed the property at the end of the path, so the log shows the name b
        // and not a/b.
        EXPECT_EQ(oLog, (tLog{"b:b=2"}));
        oLog.clear();

        ASSERT_TRUE(oProperties.SetPropertyByPath("a", property<tInt32>("b", 3)).IsOk());
        EXPECT_EQ(oLog, (tLog{"b:b=3"}));
        oLog.clear();
        // Setting a alone does not reach b ...
        ASSERT_TRUE(SetInt(oProperties, "a", 4).IsOk());
        EXPECT_EQ(oLog, tLog{});
        // ... but a that brings b along sets b in a's container.
        property<tInt32> oA("a", 5);
        {
            // The source container ends before oA is set, so the 6 that arrives must be held by oA
            // by then.
            cProperties oSub;
            SetInt(oSub, "b", 6);
            ASSERT_TRUE(oA.SetProperties(oSub).IsOk());
        }
        ASSERT_TRUE(oProperties.SetProperty(oA).IsOk());
        EXPECT_EQ(oLog, (tLog{"b:b=6"}));
    }

    // The walk stops at the first level that is not there.
    tLog oLog;
    cObserver oObserver("x", oLog);
    cProperties oProperties;
    Fill(oProperties);
    // The separator asks for one more level, and its empty name matches nothing, although 'a'
    // itself exists. An empty path and a null path are answered in the same way.
    EXPECT_EQ(oProperties.RegisterPropertyObserver("a/", oObserver), ERR_NOT_FOUND);
    EXPECT_EQ(oProperties.RegisterPropertyObserver("", oObserver), ERR_NOT_FOUND);
    EXPECT_EQ(oProperties.RegisterPropertyObserver(nullptr, oObserver), ERR_NOT_FOUND);
    // A refused registration must not notify either, unlike a successful one.
    EXPECT_EQ(oLog, tLog{});
}

// Unregistering removes exactly the registrations of the given observer,
// not those registered after it.
TEST(PropertiesObserverTest, UnregisterRemovesOnlyThatObserver)
{
    struct tCase
    {
        const char* strLabel;
        std::vector<std::string> oRegistrations;
        std::string strUnregister;
        tLog oExpected;
    };
    // With the registrations 1, 2, 1, 3, removing 1 takes out both of its entries and leaves 2 and
    // 3 in their order. Unregistering an observer that is not in the list succeeds and changes
    // nothing.
    const tCase oCases[] = {
        {"middle one", {"1", "2", "3"}, "2", {"1:a=9", "3:a=9"}},
        {"first one", {"1", "2", "3"}, "1", {"2:a=9", "3:a=9"}},
        {"last one", {"1", "2", "3"}, "3", {"1:a=9", "2:a=9"}},
        {"every registration of a duplicate", {"1", "2", "1", "3"}, "1", {"2:a=9", "3:a=9"}},
        {"one that is not registered", {"1", "2"}, "3", {"1:a=9", "2:a=9"}},
        {"the only one", {"1"}, "1", {}},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        tLog oLog;
        // Declared before the container and therefore destroyed after it, so the registered
        // observers outlive their registrations.
        std::map<std::string, std::unique_ptr<cObserver>> oObservers;
        // All three are created in each row, because a row may unregister an observer that it
        // never registered.
        for (const char* strId : {"1", "2", "3"})
        {
            oObservers[strId].reset(new cObserver(strId, oLog));
        }
        cProperties oProperties;
        Fill(oProperties);
        for (const std::string& strId : oCase.oRegistrations)
        {
            ASSERT_TRUE(oProperties.RegisterPropertyObserver("a", *oObservers[strId]).IsOk());
        }
        ASSERT_TRUE(
            oProperties.UnregisterPropertyObserver(*oObservers[oCase.strUnregister]).IsOk());
        oLog.clear();
        ASSERT_TRUE(SetInt(oProperties, "a", 9).IsOk());
        EXPECT_EQ(oLog, oCase.oExpected);
    }
}

// Unregistering takes no path, so the call has to find the observer at the top level and in the
// container below 'a' by itself. The second observer shows that the other registrations on the
// same entries survive.
TEST(PropertiesObserverTest, UnregisterReachesEveryLevel)
{
    tLog oLog;
    cObserver oGone("gone", oLog);
    cObserver oStays("stays", oLog);
    cProperties oProperties;
    Fill(oProperties);
    for (const char* strPath : {"a", "a/b", "c"})
    {
        ASSERT_TRUE(oProperties.RegisterPropertyObserver(strPath, oGone).IsOk());
        ASSERT_TRUE(oProperties.RegisterPropertyObserver(strPath, oStays).IsOk());
    }
    ASSERT_TRUE(oProperties.UnregisterPropertyObserver(oGone).IsOk());
    oLog.clear();

    ASSERT_TRUE(SetInt(oProperties, "a", 4).IsOk());
    ASSERT_TRUE(oProperties.SetPropertyByPath("a", property<tInt32>("b", 5)).IsOk());
    ASSERT_TRUE(SetInt(oProperties, "c", 6).IsOk());
    EXPECT_EQ(oLog, (tLog{"stays:a=4", "stays:b=5", "stays:c=6"}));
}

// The container holds 'loop', and below 'loop' hangs the container again. A walk that did not
// remember where it had been would not come to an end here.
TEST(PropertiesObserverTest, UnregisterWalksAContainerAttachedBelowItselfOnce)
{
    tLog oLog;
    cObserver oObserver("1", oLog);
    // Held by a counted pointer because AttachProperties takes shared ownership, which an object
    // on the stack could not offer.
    object_ptr<cProperties> pProperties = make_object_ptr<cProperties>();
    Fill(*pProperties);
    tNode oLoop("loop", {});
    ASSERT_TRUE(oLoop.AttachProperties(object_ptr<IProperties>(pProperties)).IsOk());
    ASSERT_TRUE(pProperties->SetProperty(oLoop).IsOk());
    // Empties the local node again. The container is now reached through the stored 'loop', as the
    // registration on the next line needs.
    ASSERT_TRUE(oLoop.AttachProperties(object_ptr<IProperties>()).IsOk());
    // The path runs through the loop and back to the top-level 'a', the same entry that SetInt
    // changes below. A registration left behind would therefore show in the log.
    ASSERT_TRUE(pProperties->RegisterPropertyObserver("loop/a", oObserver).IsOk());

    EXPECT_TRUE(pProperties->UnregisterPropertyObserver(oObserver).IsOk());
    oLog.clear();
    ASSERT_TRUE(SetInt(*pProperties, "a", 2).IsOk());
    EXPECT_EQ(oLog, tLog{});
    // Breaks the reference cycle.
    EXPECT_TRUE(pProperties->RemoveProperty("loop").IsOk());
}

/**
 * Observers 1, 2 and 3 on 'a'; one of them acts once while it is notified.
 * Which observers the running notification still reaches, and which the
 * next one reaches.
 */
class cChangingObservers
{
public:
    cChangingObservers() : m_pProperties(make_object_ptr<cProperties>())
    {
        Fill(*m_pProperties);
        // Observer 4 is created but not registered; it is kept for the row that registers it in
        // the middle of a notification.
        for (const char* strId : {"1", "2", "3", "4"})
        {
            m_oObservers[strId].reset(new cObserver(strId, m_oLog));
        }
        for (const char* strId : {"1", "2", "3"})
        {
            // EXPECT rather than ASSERT, since the fatal checks return from the function and
            // cannot be used in a constructor.
            EXPECT_TRUE(m_pProperties->RegisterPropertyObserver("a", Observer(strId)).IsOk());
        }
        // The three registrations have logged 1, then 1 and 2, then 1, 2 and 3; the tests start
        // from an empty log.
        m_oLog.clear();
    }

    // Throws for an id that is missing or was erased, where operator[] would insert a null pointer
    // and hand out a reference through it.
    cObserver& Observer(const std::string& strId) { return *m_oObservers.at(strId); }

    // The order of the members matters: they are destroyed from last to first, so the reference to
    // the container goes before the observers, and the observers go before the log they write to.
    tLog m_oLog;
    std::map<std::string, std::unique_ptr<cObserver>> m_oObservers;
    object_ptr<cProperties> m_pProperties;
};

TEST(PropertiesObserverTest, ObserversChangeTheListWhileNotified)
{
    // oRunning holds what is logged while 'a' is set to 5, including entries from notifications
    // nested inside the action. oNext holds what a later set to 6 logs.
    struct tCase
    {
        const char* strLabel;
        const char* strActor;
        std::function<tVoid(cChangingObservers&)> fnAction;
        tLog oRunning;
        tLog oNext;
    };
    // A nested notification runs to its end before the outer one goes on. When 1 registers 4, the
    // log shows 1, then the nested 1, 2, 3, 4, then the outer 2 and 3. When 1 registers 2 anew, 2
    // moves to the end of the list, and the outer run goes on with 3 alone. When 2 sets 'a' to 7,
    // the outer run still reaches 3, which sees the stored 7 and no longer the 5 that started it.
    const tCase oCases[] = {
        {"1 unregisters 2",
         "1",
         [](cChangingObservers& o)
         { o.m_pProperties->UnregisterPropertyObserver(o.Observer("2")); },
         {"1:a=5", "3:a=5"},
         {"1:a=6", "3:a=6"}},
        {"2 unregisters itself",
         "2",
         [](cChangingObservers& o)
         { o.m_pProperties->UnregisterPropertyObserver(o.Observer("2")); },
         {"1:a=5", "2:a=5", "3:a=5"},
         {"1:a=6", "3:a=6"}},
        {"3 unregisters 1, which had its turn",
         "3",
         [](cChangingObservers& o)
         { o.m_pProperties->UnregisterPropertyObserver(o.Observer("1")); },
         {"1:a=5", "2:a=5", "3:a=5"},
         {"2:a=6", "3:a=6"}},
        {"1 unregisters everyone",
         "1",
         [](cChangingObservers& o)
         {
             for (const char* strId : {"1", "2", "3"})
             {
                 o.m_pProperties->UnregisterPropertyObserver(o.Observer(strId));
             }
         },
         {"1:a=5"},
         {}},
        {"1 unregisters 2 and destroys it",
         "1",
         [](cChangingObservers& o)
         {
             o.m_pProperties->UnregisterPropertyObserver(o.Observer("2"));
             // The observer is gone while the outer notification is still running, so its entry
             // must not be called after the unregistering.
             o.m_oObservers.erase("2");
         },
         {"1:a=5", "3:a=5"},
         {"1:a=6", "3:a=6"}},
        // Registering notifies every observer of the entry at once; the
        // running notification does not reach the new one.
        {"1 registers 4",
         "1",
         [](cChangingObservers& o)
         { EXPECT_TRUE(o.m_pProperties->RegisterPropertyObserver("a", o.Observer("4")).IsOk()); },
         {"1:a=5", "1:a=5", "2:a=5", "3:a=5", "4:a=5", "2:a=5", "3:a=5"},
         {"1:a=6", "2:a=6", "3:a=6", "4:a=6"}},
        {"1 registers 2 anew",
         "1",
         [](cChangingObservers& o)
         {
             o.m_pProperties->UnregisterPropertyObserver(o.Observer("2"));
             EXPECT_TRUE(o.m_pProperties->RegisterPropertyObserver("a", o.Observer("2")).IsOk());
         },
         {"1:a=5", "1:a=5", "3:a=5", "2:a=5", "3:a=5"},
         {"1:a=6", "3:a=6", "2:a=6"}},
        {"2 sets the property again",
         "2",
         [](cChangingObservers& o) { EXPECT_TRUE(SetInt(*o.m_pProperties, "a", 7).IsOk()); },
         {"1:a=5", "2:a=5", "1:a=7", "2:a=7", "3:a=7", "3:a=7"},
         {"1:a=6", "2:a=6", "3:a=6"}},
        // The property is gone: the notification ends.
        {"2 removes the property",
         "2",
         [](cChangingObservers& o) { EXPECT_TRUE(o.m_pProperties->RemoveProperty("a").IsOk()); },
         {"1:a=5", "2:a=5"},
         {}},
        {"2 ends the container",
         "2",
         [](cChangingObservers& o) { o.m_pProperties.Reset(); },
         {"1:a=5", "2:a=5"},
         {}},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        cChangingObservers oFixture;
        // Set after the registrations, which would otherwise use up the one-shot action. The
        // lambda refers to oCase and oFixture, and both outlive the calls.
        oFixture.Observer(oCase.strActor).m_fnOnce = [&]() { oCase.fnAction(oFixture); };

        // Through the raw pointer: the fixture may hold the only reference.
        cProperties* pProperties = oFixture.m_pProperties.Get();
        // The set has to report success even when an observer removes the property or drops the
        // container during the call.
        EXPECT_TRUE(SetInt(*pProperties, "a", 5).IsOk());
        EXPECT_EQ(oFixture.m_oLog, oCase.oRunning);

        oFixture.m_oLog.clear();
        // Empty after the row that ends the container, whose expected log is empty as well. In the
        // row that removes the property, this set creates 'a' anew, and the old registrations must
        // not come back with it.
        if (oFixture.m_pProperties)
        {
            EXPECT_TRUE(SetInt(*oFixture.m_pProperties, "a", 6).IsOk());
        }
        EXPECT_EQ(oFixture.m_oLog, oCase.oNext);
    }
}

TEST(PropertiesObserverTest, ThrowingObserver)
{
    cChangingObservers oFixture;
    oFixture.Observer("1").m_fnOnce = [&]()
    {
        // Changes the list before throwing, so that the exception passes through a notification
        // whose list has just lost an entry.
        oFixture.m_pProperties->UnregisterPropertyObserver(oFixture.Observer("2"));
        throw std::runtime_error("observer failed");
    };
    const tResult oResult = SetInt(*oFixture.m_pProperties, "a", 5);
    // The exception does not reach the caller of SetProperty. It comes back as ERR_FAILED, with
    // its text in the description.
    EXPECT_EQ(oResult, ERR_FAILED);
    EXPECT_NE(std::string(oResult.GetDescription()).find("observer failed"), std::string::npos);
    // The throw ends the notification: 3 is still registered but is not reached this time.
    EXPECT_EQ(oFixture.m_oLog, (tLog{"1:a=5"}));

    // The list is whole afterwards.
    oFixture.m_oLog.clear();
    // The action was cleared before it threw, so observer 1 just logs now.
    EXPECT_TRUE(SetInt(*oFixture.m_pProperties, "a", 6).IsOk());
    EXPECT_EQ(oFixture.m_oLog, (tLog{"1:a=6", "3:a=6"}));
    // A further unregistering shows that the list can still be changed after the exception, and
    // not merely be read.
    ASSERT_TRUE(oFixture.m_pProperties->UnregisterPropertyObserver(oFixture.Observer("3")).IsOk());
    oFixture.m_oLog.clear();
    EXPECT_TRUE(SetInt(*oFixture.m_pProperties, "a", 7).IsOk());
    EXPECT_EQ(oFixture.m_oLog, (tLog{"1:a=7"}));
}

} // namespace
