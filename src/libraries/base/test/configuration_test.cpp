// Configurations, in both forms: the own container, registration of
// property variables below created levels, attached configurations, error
// texts; the properties made for one call; the template's interfaces.
#include "configuration_test_support.h"

#include "private/configuration_properties.h"

#include <vexobase/configuration.h>

#include <vexo_dava/dava_cast.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace configuration_test
{
namespace
{

using base::giant::property_variable;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each typed test runs once for each form in tForms, with a new m_oForm every time. The tests
// reach a form only through Config() and Register() and also create more of them as TypeParam, so
// a further form needs these two methods and a default constructor.
template <typename Form>
class ConfigurationTest : public ::testing::Test
{
protected:
    // The base class depends on the template parameter, so the tests have to write this->m_oForm;
    // the bare name would not be looked up there.
    Form m_oForm;
};

typedef ::testing::Types<tTemplateForm, tFlashForm> tForms;

// Gives the typed suites readable names in place of the running numbers that gtest uses by
// default.
class cFormNames
{
public:
    template <typename T>
    static std::string GetName(int)
    {
        // Whatever is not tTemplateForm is called "flash", so a third form in tForms needs a
        // branch of its own here.
        return std::is_same<T, tTemplateForm>::value ? "template" : "flash";
    }
};

TYPED_TEST_SUITE(ConfigurationTest, tForms, cFormNames);

TYPED_TEST(ConfigurationTest, HandsOutItsOwnContainer)
{
    IConfiguration& oConfig = this->m_oForm.Config();
    object_ptr<IProperties> pMutable;
    object_ptr<const IProperties> pConst;
    EXPECT_TRUE(oConfig.GetProperties(pMutable).IsOk());
    // On a const reference only the const overload can be called, so this asks for the container
    // the way a read-only holder does. Both ways must lead to the same object.
    EXPECT_TRUE(static_cast<const IConfiguration&>(oConfig).GetProperties(pConst).IsOk());
    ASSERT_TRUE(pMutable);
    EXPECT_EQ(static_cast<const IProperties*>(pMutable.Get()), pConst.Get());
    EXPECT_EQ(pMutable->GetSize(), 0u);

    // Another configuration has a container of its own.
    TypeParam oOther;
    EXPECT_NE(ContainerOf(oOther.Config()).Get(), pMutable.Get());
}

// The container is counted by its references: pProperties takes one inside the block, and the form
// ends with the block.
TYPED_TEST(ConfigurationTest, ContainerOutlivesTheConfiguration)
{
    object_ptr<IProperties> pProperties;
    {
        TypeParam oForm;
        ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oForm.Config(), "kept", 4).IsOk());
        pProperties = ContainerOf(oForm.Config());
    }
    // The default 0 differs from the stored 4, so a lost property could not pass for a kept one.
    EXPECT_EQ(base::ant::get_property<tInt32>(*pProperties, "kept", 0), 4);
}

// Registration creates the missing levels of a path and then the leaf. The test walks down the
// created levels in the container itself, because only there the stored types show.
TYPED_TEST(ConfigurationTest, RegistersBelowCreatedLevels)
{
    struct tCase
    {
        const char* strPath;
        std::vector<const char*> oParents;
        const char* strLeaf;
        const char* strReadPath; // '/' only
    };
    // Both '/' and '\' separate levels when registering. "a\\b/count" is the text a\b/count and
    // gives level a, below it level b, and there the leaf count, which is read back as a/b/count.
    const tCase oCases[] = {
        {"count", {}, "count", "count"},
        {"group/count", {"group"}, "count", "group/count"},
        {"a\\b/count", {"a", "b"}, "count", "a/b/count"},
        {"a/b\\count", {"a", "b"}, "count", "a/b/count"},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strPath);
        TypeParam oForm;
        // The value 5 held before the registration becomes the first value of the created
        // property.
        property_variable<tInt32> oCount(5);
        ASSERT_TRUE(oForm.Register(oCase.strPath, oCount).IsOk());

        // The levels are tree nodes; the property has the variable's type.
        object_ptr<IProperties> pParent = ContainerOf(oForm.Config());
        for (const char* strParent : oCase.oParents)
        {
            EXPECT_EQ(EntryOf(*pParent, strParent).strType, "tree_node_property");
            // Goes one level down. The assertion after it is needed because the next round and the
            // leaf check dereference pParent.
            pParent = SubOf(*pParent, strParent);
            ASSERT_TRUE(pParent);
        }
        const tRecord oStored = EntryOf(*pParent, oCase.strLeaf);
        EXPECT_EQ(oStored.strType, "tInt32");
        EXPECT_EQ(oStored.strText, "5");

        // The variable observes the property at the full path.
        ASSERT_TRUE(
            base::catwo::set_property_by_path<tInt32>(oForm.Config(), oCase.strReadPath, 7).IsOk());
        // The variable follows the write through the configuration without being read or
        // registered again, which shows that it is tied to the full path and not just to the first
        // level.
        EXPECT_EQ(oCount.GetReference(), 7);
        EXPECT_EQ(base::catwo::get_property_by_path<tInt32>(oForm.Config(), oCase.strReadPath), 7);
    }
}

// The properties exist before the variables come, with types that differ from those of the
// variables, so the test can tell setting a property from replacing it.
TYPED_TEST(ConfigurationTest, RegistrationSetsAnExistingProperty)
{
    IConfiguration& oConfig = this->m_oForm.Config();
    object_ptr<IProperties> pProperties = ContainerOf(oConfig);
    ASSERT_TRUE(pProperties->SetProperty(property<cString>("count", "old")).IsOk());
    ASSERT_TRUE(pProperties->SetProperty(property<tInt32>("level", 1)).IsOk());

    // A present property keeps its type and takes the variable's value.
    property_variable<tInt32> oCount(5);
    ASSERT_TRUE(this->m_oForm.Register("count", oCount).IsOk());
    // The number 5 is stored as the text "5" in the string property that held "old", and the
    // variable still reads 5 as an integer afterwards.
    EXPECT_EQ(EntryOf(*pProperties, "count").strType, "cString");
    EXPECT_EQ(EntryOf(*pProperties, "count").strText, "5");
    EXPECT_EQ(oCount.GetReference(), 5);

    // A present level keeps its type too.
    property_variable<tBool> oFlag(true);
    ASSERT_TRUE(this->m_oForm.Register("level/flag", oFlag).IsOk());
    EXPECT_EQ(EntryOf(*pProperties, "level").strType, "tInt32");
    // The flag hangs below "level", although that is an integer property and no tree node.
    EXPECT_EQ(EntryOf(*SubOf(*pProperties, "level"), "flag").strText, "true");
}

// Registration works in steps: it first creates and sets the property, then makes the variable an
// observer of the path. Here only the second step fails, so the test looks at what each of them
// leaves behind.
TYPED_TEST(ConfigurationTest, FailedRegistrationLeavesTheVariableUnregistered)
{
    IConfiguration& oConfig = this->m_oForm.Config();
    {
        // The variable lives in a block of its own so that it is destroyed before the last write
        // to the property.
        property_variable<tInt32> oVariable(5);
        // An empty level makes the observer's path miss.
        const tResult oResult = this->m_oForm.Register("a//b", oVariable);
        // The code and the text come from the failed search for the path, while the function named
        // is the registration that the caller used.
        EXPECT_EQ(oResult.GetErrorCode().value, CodeOf(ERR_NOT_FOUND));
        EXPECT_STREQ(oResult.GetFunction(), "RegisterPropertyVariable");
        EXPECT_THAT(oResult.GetDescription(), HasSubstr("No property with name "));
    }
    // The steps before the failure stay; the gone variable is told nothing.
    EXPECT_EQ(EntryOf(*SubOf(*ContainerOf(oConfig), "a"), "b").strText, "5");
    // Had the failed registration kept the variable as an observer, this write would notify an
    // object that no longer exists. The path is a/b here, since the empty level left no level of
    // its own.
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oConfig, "a/b", 6).IsOk());
}

// A variable that goes out of scope must take itself off the configuration, as nobody calls an
// unregister method here.
TYPED_TEST(ConfigurationTest, VariablesLeaveWhenDestroyed)
{
    IConfiguration& oConfig = this->m_oForm.Config();
    // Declared outside the block because the callback holds a reference to it and the count is
    // read again after the variable is gone.
    int nCalls = 0;
    {
        base::hollow::property_variable<tInt32> oVariable(1);
        // The callback is set before the registration, so the count covers both: the registration
        // brings one call and the single write of 2 another, which makes two.
        oVariable.SetPropertyChangedCallback([&nCalls]() { ++nCalls; });
        ASSERT_TRUE(this->m_oForm.Register("deep/n", oVariable).IsOk());
        ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oConfig, "deep/n", 2).IsOk());
        EXPECT_EQ(nCalls, 2);
    }
    // The property itself stays and can still be written; just the notification is gone, so the
    // count remains 2.
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oConfig, "deep/n", 3).IsOk());
    EXPECT_EQ(nCalls, 2);
}

// An attachment shares the inner configuration and copies nothing, so writes on either side show
// on the other. The variable is registered before the attachment and must still be reached through
// it.
TYPED_TEST(ConfigurationTest, AttachedConfigurationIsLiveBelowItsName)
{
    IConfiguration& oOuter = this->m_oForm.Config();
    TypeParam oInnerForm;
    IConfiguration& oInner = oInnerForm.Config();
    property_variable<tInt32> oInnerVariable(1);
    ASSERT_TRUE(oInnerForm.Register("v", oInnerVariable).IsOk());

    ASSERT_TRUE(oOuter.AttachConfiguration("inner", oInner).IsOk());
    // The attachment is an entry in the outer container with a marker type and an empty text.
    // RecordAt reads the container directly, so the marker itself shows.
    const tRecord oMarker = RecordAt(oOuter, {}, "inner");
    EXPECT_EQ(oMarker.strType, "attached_config");
    EXPECT_EQ(oMarker.strText, "");

    // Set in the inner one after attaching: seen through the outer one.
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oInner, "x", 3).IsOk());
    EXPECT_EQ(base::catwo::get_property_by_path<tInt32>(oOuter, "inner/x", 0), 3);
    property<tInt32> oRead;
    // Reading a whole property object takes another way than reading a value, so it has to cross
    // the attachment too.
    ASSERT_TRUE(base::hollow::get_property_object_by_path(oOuter, "inner/x", oRead).IsOk());
    EXPECT_EQ(oRead.GetValueT(), 3);

    // Set through the outer one: lands in the inner one and its variables.
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oOuter, "inner/y", 4).IsOk());
    EXPECT_EQ(base::catwo::get_property_by_path<tInt32>(oInner, "y", 0), 4);
    // The path "inner/v" leads through the attachment to the property v, which the variable
    // observes in the inner configuration under that short name.
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oOuter, "inner/v", 9).IsOk());
    EXPECT_EQ(oInnerVariable.GetReference(), 9);

    // Detaching removes the name only; the inner properties stay its own.
    EXPECT_TRUE(oOuter.DetachConfiguration("inner").IsOk());
    EXPECT_FALSE(ContainerOf(oOuter)->Exists("inner"));
    // The default -1 is neither the old value 3 nor zero, so it can only mean that the path is no
    // longer found.
    EXPECT_EQ(base::catwo::get_property_by_path<tInt32>(oOuter, "inner/x", -1), -1);
    EXPECT_EQ(base::catwo::get_property_by_path<tInt32>(oInner, "x", 0), 3);
    // With the name gone, detaching a second time is an error and not a silent success.
    EXPECT_EQ(oOuter.DetachConfiguration("inner").GetErrorCode().value, CodeOf(ERR_NOT_FOUND));
}

// Both configurations have the same property with different texts, so the text that is read tells
// which of them is attached.
TYPED_TEST(ConfigurationTest, AttachingAgainUnderANameReplacesTheAttachment)
{
    IConfiguration& oOuter = this->m_oForm.Config();
    TypeParam oFirst;
    TypeParam oSecond;
    ASSERT_TRUE(base::catwo::set_property_by_path<cString>(oFirst.Config(), "who", "first").IsOk());
    ASSERT_TRUE(
        base::catwo::set_property_by_path<cString>(oSecond.Config(), "who", "second").IsOk());

    ASSERT_TRUE(oOuter.AttachConfiguration("inner", oFirst.Config()).IsOk());
    ASSERT_TRUE(oOuter.AttachConfiguration("inner", oSecond.Config()).IsOk());
    EXPECT_STREQ(base::catwo::get_property_by_path<cString>(oOuter, "inner/who").GetPtr(),
                 "second");
    // One entry is left: the second attachment took the place of the first instead of being added
    // beside it.
    EXPECT_EQ(ContainerOf(oOuter)->GetSize(), 1u);
}

// Detaching goes by the name alone and does not ask whether the property is an attachment, so a
// caller can remove a plain property with it.
TYPED_TEST(ConfigurationTest, DetachRemovesAnOrdinaryProperty)
{
    IConfiguration& oConfig = this->m_oForm.Config();
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oConfig, "plain", 1).IsOk());
    EXPECT_TRUE(oConfig.DetachConfiguration("plain").IsOk());
    EXPECT_FALSE(ContainerOf(oConfig)->Exists("plain"));
}

// Builds the chain first, second, third, and then tries to close it at each depth. Since
// attachments are live, a closed chain would allow endless paths such as loop/loop/loop.
TYPED_TEST(ConfigurationTest, RefusesAttachmentsThatReachThemselves)
{
    IConfiguration& oFirst = this->m_oForm.Config();
    TypeParam oSecondForm;
    TypeParam oThirdForm;
    IConfiguration& oSecond = oSecondForm.Config();
    IConfiguration& oThird = oThirdForm.Config();

    ASSERT_TRUE(oSecond.AttachConfiguration("third", oThird).IsOk());
    // Gives the last configuration an entry of its own, so that its container is not empty when
    // the size is compared.
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oThird, "n", 1).IsOk());
    ASSERT_TRUE(oFirst.AttachConfiguration("second", oSecond).IsOk());

    struct tCase
    {
        const char* strLabel;
        IConfiguration* pTarget;
        IConfiguration* pAttached;
    };
    // In the last case first would go below third, but first reaches second and second reaches
    // third, so third would contain itself. The check therefore has to follow attachments through
    // more than one level.
    const tCase oCases[] = {
        {"itself", &oFirst, &oFirst},
        {"its parent", &oSecond, &oFirst},
        {"its grandparent", &oThird, &oFirst},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        // The size is taken before the call to show that a refused attachment leaves no entry
        // "loop" behind.
        const size_t nBefore = ContainerOf(*oCase.pTarget)->GetSize();
        const tResult oResult = oCase.pTarget->AttachConfiguration("loop", *oCase.pAttached);
        EXPECT_EQ(oResult.GetErrorCode().value, CodeOf(ERR_INVALID_ARG));
        EXPECT_STREQ(oResult.GetDescription(), "the configuration would be attached to itself");
        EXPECT_EQ(ContainerOf(*oCase.pTarget)->GetSize(), nBefore);
    }
    // The same configuration twice in a tree is no cycle.
    EXPECT_TRUE(oFirst.AttachConfiguration("third", oThird).IsOk());
}

TYPED_TEST(ConfigurationTest, VariableWithoutSubPropertiesOfItsOwn)
{
    // Derives from the oldest variable base only.
    class cPlainVariable : public ant::cPropertyVariable
    {
    public:
        // Takes over the new value and converts it to tUInt16, whatever type the notifying
        // property has.
        void Notify(const IProperty& oProperty) override { m_oValue.Set(*oProperty.GetValue()); }
        tResult GetType(ant::IString&& strType) const override
        {
            return m_oValue.GetType(std::move(strType));
        }
        // Lends the address of the member, so it is valid only as long as the variable.
        const ant::IPropertyValue* GetValue() const override { return &m_oValue; }

        // The start value has the type tUInt16, and the property created by the registration takes
        // that type.
        ant::property_value<tUInt16> m_oValue{12};
    } oVariable;

    IConfiguration& oConfig = this->m_oForm.Config();
    ASSERT_TRUE(this->m_oForm.Register("plain", oVariable).IsOk());
    EXPECT_EQ(RecordAt(oConfig, {}, "plain").strType, "tUInt16");
    EXPECT_EQ(RecordAt(oConfig, {}, "plain").nSubProperties, 0u);
    // Writes a tInt32 into the tUInt16 property; the variable receives 13 in its own type.
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oConfig, "plain", 13).IsOk());
    EXPECT_EQ(oVariable.m_oValue.GetValue(), 13);
}

// Each case is one call with a working and a broken configuration, of which it uses the one it
// needs. Code, function name and text are checked apart, as callers may see any of them.
TEST(ConfigurationErrorTest, ErrorTexts)
{
    struct tCase
    {
        const char* strLabel;
        std::function<tResult(IConfiguration& oGood, IConfiguration& oBroken)> fnCall;
        tResult oCode;
        const char* strFunction; // null: not checked
        // Compared as the beginning of the text. An empty string therefore fits every description
        // and leaves the text of that case unchecked.
        const char* strDescription;
    };
    // The two missing levels fail at different depths: in "here/missing" the first level exists
    // and the second is named in the error, while in "nope/x" the search ends at the first.
    // Writing does not create levels, unlike registration.
    const tCase oCases[] = {
        {"detaching an absent name",
         [](IConfiguration& o, IConfiguration&) { return o.DetachConfiguration("absent"); },
         ERR_NOT_FOUND, nullptr, ""},
        {"attaching a configuration without container",
         [](IConfiguration& o, IConfiguration& b) { return o.AttachConfiguration("x", b); },
         ERR_NOACCESS, "AttachConfiguration", "no container"},
        {"reading from a configuration without container",
         [](IConfiguration&, IConfiguration& b)
         {
             property<tInt32> oRead;
             return base::hollow::get_property_object_by_path(b, "x", oRead);
         },
         ERR_NOACCESS, "get_property_object_by_path", "no container"},
        {"writing to a configuration without container",
         [](IConfiguration&, IConfiguration& b)
         { return base::catwo::set_property_by_path<tInt32>(b, "x", 1); },
         ERR_NOACCESS, "set_property_by_path", "no container"},
        {"reading a missing level",
         [](IConfiguration& o, IConfiguration&)
         {
             property<tInt32> oRead;
             return base::hollow::get_property_object_by_path(o, "here/missing", oRead);
         },
         ERR_NOT_FOUND, nullptr, "No property with name missing"},
        {"writing below a missing level",
         [](IConfiguration& o, IConfiguration&)
         { return base::catwo::set_property_by_path<tInt32>(o, "nope/x", 1); },
         ERR_NOT_FOUND, "set_property_by_path", "No (sub-)property with name 'nope' exists."},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strLabel);
        tTemplateForm oForm;
        // The level "here" has to exist for the case that reads "here/missing"; without it the
        // error would name the first level.
        ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(oForm.Config(), "here", 1).IsOk());
        cBrokenConfiguration oBroken;

        const tResult oResult = oCase.fnCall(oForm.Config(), oBroken);
        // Both sides are reduced to the bare code, since the expected result carries no text or
        // function.
        EXPECT_EQ(CodeOf(oResult), CodeOf(oCase.oCode));
        if (oCase.strFunction != nullptr)
        {
            EXPECT_STREQ(oResult.GetFunction(), oCase.strFunction);
        }
        EXPECT_THAT(oResult.GetDescription(), StartsWith(oCase.strDescription));
    }
}

// The getters that return a value have no way to report an error, so a container that cannot be
// had looks just like a missing property. Without a default, a string comes back empty.
TEST(ConfigurationErrorTest, ReadingFromABrokenConfigurationAnswersTheDefault)
{
    cBrokenConfiguration oBroken;
    EXPECT_EQ(base::catwo::get_property_by_path<tInt32>(oBroken, "x", 42), 42);
    EXPECT_STREQ(base::catwo::get_property_by_path<cString>(oBroken, "x").GetPtr(), "");
}

// An object answers for its own interface and for the base interface, and for nothing else. The
// answer must be the address of the matching base part, as the caller casts the untyped pointer
// back to that interface.
TEST(ConfigurationObjectTest, AnswersConfigurationThenObject)
{
    typedef ant::configuration<IConfiguration> tConfiguration;
    EXPECT_STREQ(vexo::dava::ant::get_iid<IConfiguration>(), "configuration.ant.base.vexo.iid");

    object_ptr<tConfiguration> pObject = make_object_ptr<tConfiguration>();
    ASSERT_TRUE(pObject);
    vexo::dava::ant::IObject& oObject = *pObject;
    struct tCase
    {
        const char* strIID;
        const void* pExpected;
    };
    // The identifier is compared as a whole: the one without the ending ".iid" is refused, and so
    // are the empty one and that of another interface.
    const tCase oCases[] = {
        {"configuration.ant.base.vexo.iid", static_cast<IConfiguration*>(pObject.Get())},
        {"object.ant.dava.vexo.iid", &oObject},
        {"properties.ant.base.vexo.iid", nullptr},
        {"configuration.ant.base.vexo", nullptr},
        {"", nullptr},
    };
    for (const tCase& oCase : oCases)
    {
        SCOPED_TRACE(oCase.strIID);
        // Starts with a valid address, so a null afterwards proves that a refused query clears the
        // pointer.
        void* pFound = &oObject;
        const tResult oResult = oObject.GetInterface(oCase.strIID, pFound);
        EXPECT_EQ(pFound, oCase.pExpected);
        EXPECT_EQ(oResult.GetErrorCode().value,
                  CodeOf(oCase.pExpected ? tResult(ERR_NOERROR) : tResult(ERR_NO_INTERFACE)));

        // The const overload is a method of its own and has to give the same answers.
        const void* pConstFound = &oObject;
        static_cast<const vexo::dava::ant::IObject&>(oObject).GetInterface(oCase.strIID,
                                                                           pConstFound);
        EXPECT_EQ(pConstFound, oCase.pExpected);
    }
    EXPECT_EQ(vexo::dava::ant::dava_cast<IConfiguration*>(&oObject),
              static_cast<IConfiguration*>(pObject.Get()));
}

// Unregistering cuts the tie in good time before the variable ends: the property moves on to 2 and
// the variable stays at 1.
TEST(ConfigurationObjectTest, UnregisterStopsTheVariable)
{
    typedef ant::configuration<IConfiguration> tConfiguration;
    object_ptr<tConfiguration> pObject = make_object_ptr<tConfiguration>();
    property_variable<tInt32> oVariable(1);
    ASSERT_TRUE(pObject->RegisterPropertyVariable("n", oVariable).IsOk());
    EXPECT_TRUE(pObject->UnregisterPropertyVariable(oVariable).IsOk());
    ASSERT_TRUE(base::catwo::set_property_by_path<tInt32>(*pObject, "n", 2).IsOk());
    EXPECT_EQ(oVariable.GetReference(), 1);
}

// The helper presents a value under a name for the length of a call. The const access gives the
// address of the caller's value itself, while each way to change it is refused.
TEST(ConfigurationPropertiesTest, VariableHelperOnlyLendsTheValue)
{
    ant::property_value<tInt32> oValue(3);
    ant::detail::cPropertyVariableHelper oHelper("leaf", oValue);
    EXPECT_EQ(NameOf(oHelper), "leaf");
    EXPECT_EQ(static_cast<const IProperty&>(oHelper).GetValue(), &oValue);
    // The casts choose the overload: the one that would allow writing answers null, so its caller
    // has to check.
    EXPECT_EQ(static_cast<IProperty&>(oHelper).GetValue(), nullptr);
    EXPECT_EQ(CodeOf(oHelper.SetValue(ant::property_value<tInt32>(4))), CodeOf(ERR_NOT_SUPPORTED));
    EXPECT_EQ(CodeOf(oHelper.Set(property<tInt32>("leaf", 4))), CodeOf(ERR_NOT_SUPPORTED));
    EXPECT_EQ(oValue.GetValue(), 3);
}

// The property passes on the container it was given instead of a copy. The equal pointers at the
// end are what makes attached configurations live.
TEST(ConfigurationPropertiesTest, ReferencePropertySharesTheContainer)
{
    object_ptr<IProperties> pOther = make_object_ptr<cProperties>();
    ASSERT_TRUE(pOther->SetProperty(property<tInt32>("k", 1)).IsOk());
    ant::detail::cRefConfigProperty oReference("inner", pOther);
    EXPECT_EQ(NameOf(oReference), "inner");
    EXPECT_EQ(TypeOf(*oReference.GetValue()), "attached_config");
    EXPECT_EQ(TextOf(*oReference.GetValue()), "");
    EXPECT_TRUE(oReference.HasAttachedProperties());
    object_ptr<IProperties> pVisible;
    ASSERT_TRUE(oReference.GetProperties(pVisible).IsOk());
    EXPECT_EQ(pVisible.Get(), pOther.Get());
}

} // namespace
} // namespace configuration_test
