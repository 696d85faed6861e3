// The reference property: its states, identity and lifetime, its hash and
// walk, and its meta type and JSON form inside the owner's export.
#include "property_test_support.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

using iron::cModelSerializationUtils;

// The returned pointer is the sole owner of the target. A reference does not keep its target
// alive, so callers must hold the result for as long as the link should last.
std::shared_ptr<cTestChildModel> Target(const std::string& strName, const std::string& strMetaType = "target")
{
    return std::make_shared<cTestChildModel>(strName, strMetaType);
}

/// A target whose JSON text is chosen, or whose Serialize throws.
class cOddTarget final : public cFakeModel, public virtual ITestTargetModel
{
public:
    // The text is passed on as given, so it may be invalid JSON. With bThrow set it is not used at
    // all.
    cOddTarget(std::string strText, tBool bThrow) : cFakeModel("odd", nullptr, {}, "odd"), m_strText(std::move(strText)), m_bThrow(bThrow) {}

    // Neither branch adds this model to the list of visited models. Overriding this overload hides
    // the others of the same name, so the using declaration below brings them back.
    std::string Serialize(const std::vector<std::string>&, std::vector<IModel*>&) override
    {
        if (m_bThrow)
        {
            throw std::runtime_error("broken");
        }
        return m_strText;
    }
    using cFakeModel::Serialize;

private:
    std::string m_strText;
    tBool m_bThrow;
};

/// A model that reports a substitute for its empty name.
class cSubstituteName final : public cFakeModel, public virtual ITestTargetModel
{
public:
    // The stored name is empty while GetObjectName answers "unnamed", so a test can tell which of
    // the two a hash was made from.
    cSubstituteName() : cFakeModel("") {}
    std::string GetObjectName() override { return "unnamed"; }
};

/// The thrown result of an export.
tResult ExportFailure(ISerializableModel& oModel, const std::vector<std::string>& vecWhiteList)
{
    // The export reports failure by throwing a tResult, which is turned into a return value here.
    // An exception of another type is not caught and would fail the test. ERR_NOERROR means that
    // nothing was thrown.
    try
    {
        cModelSerializationUtils::ModelToJsonHelper(oModel, vecWhiteList);
    }
    catch (const tResult& oResult)
    {
        return oResult;
    }
    return ERR_NOERROR;
}

// Parsing makes comparisons independent of key order and white space, and throws if the export is
// not valid JSON.
nlohmann::json Export(ISerializableModel& oModel, const std::vector<std::string>& vecWhiteList = {})
{
    return nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(oModel, vecWhiteList));
}

} // namespace

// Pins the unlinked state: empty pointers, hash 0, and a parent and repository taken from the
// owner. Being unlinked does not remove the property from the owner's walk.
TEST(ModelRefProperty, ANewReferenceIsUnlinked)
{
    auto pRepository = std::make_shared<cTestModelRepository>();
    cPropertyOwnerModel oOwner("owner", pRepository);
    tTargetReference& oReference = *oOwner.m_pBaseProperties;
    EXPECT_FALSE(oReference.Get());
    // The property also converts to a plain target pointer, which is null while there is no
    // target.
    EXPECT_EQ(static_cast<ITestTargetModel*>(oReference), nullptr);
    EXPECT_FALSE(oReference.GetReferencedObject());
    EXPECT_EQ(oReference.GetParent(), static_cast<IModel*>(&oOwner));
    EXPECT_EQ(oReference.GetData(), nullptr);
    EXPECT_TRUE(oReference.IsReferenceProperty());
    EXPECT_EQ(oReference.GetObjectName(), "base_properties");
    EXPECT_EQ(oReference.GetHash(), 0u);
    EXPECT_EQ(oReference.GetRepository().lock(), pRepository);
    EXPECT_EQ(ChildNames(oOwner, true), (std::vector<std::string>{"file_version", "base_properties", "layout_properties"}));

    int nData = 0;
    // Neither setter has an effect: the data stays null and the parent stays the owner given at
    // construction.
    oReference.SetData(&nData);
    oReference.SetParent(nullptr);
    EXPECT_EQ(oReference.GetData(), nullptr);
    EXPECT_EQ(oReference.GetParent(), static_cast<IModel*>(&oOwner));
    vexo_util::cVariant oValue;
    EXPECT_EQ(oReference.GetProperty(0, oValue), ERR_NOT_SUPPORTED);
}

// Takes one reference through its whole life: linked, linked again to the same target, unlinked by
// null, and left behind by a target that dies.
TEST(ModelRefProperty, LinksRelinksUnlinksAndExpires)
{
    cPropertyOwnerModel oOwner("owner");
    tTargetReference& oReference = *oOwner.m_pBaseProperties;
    auto pFirst = Target("first");
    oOwner.SetBaseProperties(pFirst);
    EXPECT_EQ(oOwner.GetBaseProperties(), pFirst);
    // The cast to IModel* makes both sides the same base pointer type, so the comparison is about
    // the identity of the object.
    EXPECT_EQ(oReference.GetReferencedObject().get(), static_cast<IModel*>(pFirst.get()));
    EXPECT_EQ(static_cast<ITestTargetModel*>(oReference), pFirst.get());

    // The same target again: still linked, the hash is computed anew.
    const std::size_t nHash = oReference.GetHash();
    // The hash was read just before, so it is cached: the rename stays invisible until the same
    // target is set again.
    pFirst->SetName("renamed");
    EXPECT_EQ(oReference.GetHash(), nHash);
    oOwner.SetBaseProperties(pFirst);
    EXPECT_EQ(oOwner.GetBaseProperties(), pFirst);
    EXPECT_EQ(oReference.GetHash(), NameHash("renamed"));

    // Setting null is the explicit way to unlink.
    oOwner.SetBaseProperties(nullptr);
    EXPECT_FALSE(oReference.Get());

    {
        // This is the only owner of the target, so the target dies at the end of the block while
        // the property still refers to it.
        auto pShort = Target("short");
        oOwner.SetBaseProperties(pShort);
        // Reading the hash here also caches it. The check for 0 after the block therefore shows
        // that a cached value is not returned once the target is gone.
        EXPECT_EQ(oReference.GetHash(), NameHash("short"));
    }
    // Gone elsewhere: reads as unlinked, with no call on the property.
    EXPECT_FALSE(oReference.Get());
    EXPECT_FALSE(oReference.GetReferencedObject());
    EXPECT_EQ(static_cast<ITestTargetModel*>(oReference), nullptr);
    EXPECT_EQ(oReference.GetHash(), 0u);
    EXPECT_TRUE(Children(oReference, true).empty());
    EXPECT_EQ(oReference.GetMetaType(), "");
}

// Checks ownership by counting owners. The owner lists the property in its walk, but that entry
// must not hold a share, or the property could outlive its owner's member.
TEST(ModelRefProperty, TheOwnerOwnsItAndItsEntryOwnsNothing)
{
    cPropertyOwnerModel oFirst("first");
    cPropertyOwnerModel oSecond("second");
    // Equal labels compare equal.
    EXPECT_TRUE(*oFirst.m_pBaseProperties == *oSecond.m_pBaseProperties);
    // The labels differ here, "base_properties" against "layout_properties", so the two properties
    // are unequal.
    EXPECT_FALSE(*oFirst.m_pBaseProperties == *oSecond.m_pLayoutProperties);

    std::weak_ptr<tTargetReference> pWeak;
    {
        auto pOwner = std::make_shared<cPropertyOwnerModel>("owner");
        pWeak = pOwner->m_pBaseProperties;
        // Only the owner's member owns it.
        EXPECT_EQ(pWeak.use_count(), 1);
    }
    EXPECT_TRUE(pWeak.expired());
}

// Covers properties that are destroyed while their owner lives on. Their entries have to leave the
// owner's walk, or it would reach dead objects.
TEST(ModelRefProperty, OneThatDiesBeforeItsOwnerLeavesTheOwnersReferences)
{
    cPropertyOwnerModel oOwner("owner");
    const std::vector<IModel*> vecBefore = Children(oOwner, true);
    {
        // Construction alone adds a property to the owner. The two locals are destroyed in reverse
        // order, so oSecond leaves the walk before oFirst.
        ant::cRefModelProperty<IBaseModel> oFirst("usedByPlugin", &oOwner);
        ant::cRefModelProperty<IBaseModel> oSecond("usedByDebugPlugin", &oOwner);
        std::vector<IModel*> vecWith = vecBefore;
        vecWith.push_back(&oFirst);
        vecWith.push_back(&oSecond);
        EXPECT_EQ(Children(oOwner, true), vecWith);
    }
    // The walk reaches no dead property, and the others keep their order.
    EXPECT_EQ(Children(oOwner, true), vecBefore);
    EXPECT_EQ(oOwner.m_pBaseProperties->GetParent(), static_cast<IModel*>(&oOwner));
}

// Uses a reference whose target type is only IBaseModel and links it first to an object that is no
// IModel, then to one that is.
TEST(ModelRefProperty, OverABaseModelTheTargetNeedNotBeAModel)
{
    cPropertyOwnerModel oOwner("owner");
    ant::cRefModelProperty<IBaseModel> oUsedBy("usedByPlugin", &oOwner);
    auto pNameOnly = std::make_shared<cNameOnly>("plugin");
    oUsedBy.Set(pNameOnly);
    // Get still returns the target, but each answer that needs an IModel is the same as for an
    // unlinked reference. The hash is 0 even though the target has a name.
    EXPECT_EQ(oUsedBy.Get(), pNameOnly);
    EXPECT_FALSE(oUsedBy.GetReferencedObject());
    EXPECT_EQ(oUsedBy.GetHash(), 0u);
    EXPECT_TRUE(Children(oUsedBy, true).empty());
    EXPECT_EQ(oUsedBy.GetMetaType(), "");
    EXPECT_EQ(oUsedBy.Serialize({}), "");

    auto pModel = Target("model", "plugin");
    // The static type is still IBaseModel; the property finds the IModel behind it, so hash and
    // meta type now come from the target.
    oUsedBy.Set(std::shared_ptr<IBaseModel>(pModel));
    EXPECT_EQ(oUsedBy.GetReferencedObject().get(), static_cast<IModel*>(pModel.get()));
    EXPECT_EQ(oUsedBy.GetHash(), NameHash("model"));
    EXPECT_EQ(oUsedBy.GetMetaType(), "plugin");
}

// Ties the hash to the target's reported name, not to its identity, and shows when a cached hash
// is renewed.
TEST(ModelRefProperty, TheHashIsTheTargetsName)
{
    cPropertyOwnerModel oFirst("first");
    cPropertyOwnerModel oSecond("second");
    // Two separate objects with one name: the references to them must give equal hashes.
    auto pOne = Target("same");
    auto pOther = Target("same");
    oFirst.SetBaseProperties(pOne);
    oSecond.SetBaseProperties(pOther);
    EXPECT_EQ(oFirst.m_pBaseProperties->GetHash(), NameHash("same"));
    EXPECT_EQ(oFirst.m_pBaseProperties->GetHash(), oSecond.m_pBaseProperties->GetHash());

    auto pUnnamed = std::make_shared<cSubstituteName>();
    // The hash follows GetObjectName, here "unnamed", and not the empty name stored in the base
    // class.
    oFirst.SetLayoutProperties(pUnnamed);
    EXPECT_EQ(oFirst.m_pLayoutProperties->GetHash(), NameHash("unnamed"));

    // Cached until Dirty: a rename does not show before.
    pOne->SetName("changed");
    EXPECT_EQ(oFirst.m_pBaseProperties->GetHash(), NameHash("same"));
    // Dirty on the property drops its cached hash, so the next read picks up the new name without
    // linking again.
    oFirst.m_pBaseProperties->Dirty();
    EXPECT_EQ(oFirst.m_pBaseProperties->GetHash(), NameHash("changed"));

    // The owner's hash folds owned children only.
    const std::size_t nOwner = oSecond.GetHash();
    oSecond.m_pBaseProperties->Set(std::shared_ptr<ITestTargetModel>());
    EXPECT_EQ(oSecond.GetHash(), nOwner);
}

// Covers the property's own walk: no call when unlinked, one target when linked, and the visitor's
// result or exception handed back to the caller.
TEST(ModelRefProperty, ItsWalkReachesTheTargetAndPassesFailuresUnchanged)
{
    cPropertyOwnerModel oOwner("owner");
    tTargetReference& oReference = *oOwner.m_pBaseProperties;
    tInt32 nCalls = 0;
    EXPECT_EQ(oReference.ForEachChild(
                  [&](std::shared_ptr<IModel>&) -> tResult
                  {
                      ++nCalls;
                      return ERR_NOERROR;
                  },
                  true),
              ERR_NOERROR);
    // An unlinked reference has nothing to visit, and that counts as success.
    EXPECT_EQ(nCalls, 0);

    auto pTarget = Target("target");
    oOwner.SetBaseProperties(pTarget);
    // The flag makes no difference on the reference itself: the target is visited with either
    // value.
    for (tBool bWithReferences : {false, true})
    {
        SCOPED_TRACE(bWithReferences);
        EXPECT_EQ(Children(oReference, bWithReferences), (std::vector<IModel*>{static_cast<IModel*>(pTarget.get())}));
    }
    // The result carries a description besides its code, so the checks below can tell whether it
    // was passed through or replaced by a plain error code.
    const tResult oRefusal(ERR_INVALID_ARG, "no such pin", 12, "visitor.cpp", "Visit");
    const tResult oResult = oReference.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            // The visitor gets the pointer by reference and may empty it. The later check of
            // GetBaseProperties shows that this does not unlink the property.
            pChild.reset();
            return oRefusal;
        },
        false);
    EXPECT_EQ(oResult.GetErrorCode().value, ERR_INVALID_ARG.error_code);
    EXPECT_STREQ(oResult.GetDescription(), oRefusal.GetDescription());
    EXPECT_EQ(oOwner.GetBaseProperties(), pTarget);
    EXPECT_EQ(oReference.ForEachChild([](std::shared_ptr<IModel>&) -> tResult { return ERR_NOERROR; }, false),
              ERR_NOERROR);
    // Exceptions of the visitor reach the caller.
    EXPECT_THROW(oReference.ForEachChild([](std::shared_ptr<IModel>&) -> tResult { throw std::runtime_error("x"); }, true),
                 std::runtime_error);
}

// Shows that a reference has no meta type or text of its own. Both are the target's, and both are
// empty while it is unlinked.
TEST(ModelRefProperty, MetaTypeAndTextAreTheTargets)
{
    cPropertyOwnerModel oOwner("owner");
    tTargetReference& oReference = *oOwner.m_pBaseProperties;
    std::vector<IModel*> vecVisited;
    EXPECT_EQ(oReference.GetMetaType(), "");
    EXPECT_EQ(oReference.Serialize({}), "");
    EXPECT_EQ(oReference.Serialize({}, vecVisited), "");
    // An unlinked reference must not enter anything, itself included, into the list of visited
    // models.
    EXPECT_TRUE(vecVisited.empty());

    auto pSet = Target("set", "property_set");
    pSet->AddProperty("count", vexo_util::cVariant(tInt32(2)));
    // The nested child makes the order of vecVisited visible: the target first, then the child
    // written inside it.
    auto pInner = MakeChild("inner");
    pSet->AddChild(pInner);
    oOwner.SetBaseProperties(pSet);
    EXPECT_EQ(oReference.GetMetaType(), "property_set");
    EXPECT_EQ(oReference.Serialize({}), pSet->Serialize({}));
    // The white list is not applied by the reference itself.
    EXPECT_EQ(oReference.Serialize({"elsewhere"}), pSet->Serialize({"elsewhere"}));
    // The list is still empty at this point, so nothing counts as already written and the text
    // equals that of a direct call.
    EXPECT_EQ(oReference.Serialize({}, vecVisited), pSet->Serialize({}));
    EXPECT_EQ(vecVisited, (std::vector<IModel*>{static_cast<IModel*>(pSet.get()), static_cast<IModel*>(pInner.get())}));
}

// Links the owner in different ways and compares the export. A model that has been written once,
// or is being written, is left out when a reference leads to it again.
TEST(ModelRefProperty, TheOwnersExportWritesEachTargetOnce)
{
    struct tCase
    {
        const char* strName;
        /// Links the owner's references; returns what must stay alive.
        std::function<std::shared_ptr<IModel>(cPropertyOwnerModel&, const std::shared_ptr<cTestChildModel>&)> fnLink;
        const char* strExpected;
    };
    // In the third case both references name one target. "base_properties" was made first and
    // writes it, so "layout_properties" does not appear and the expected text equals that of a
    // single link.
    const std::vector<tCase> vecCases = {
        {"unset", [](cPropertyOwnerModel&, const std::shared_ptr<cTestChildModel>&) { return std::shared_ptr<IModel>(); },
         R"({"MetaType":"owner","file_version":{"MetaType":"file_version"}})"},
        {"one target",
         [](cPropertyOwnerModel& oOwner, const std::shared_ptr<cTestChildModel>& pTarget)
         {
             oOwner.SetBaseProperties(pTarget);
             return std::shared_ptr<IModel>();
         },
         R"({"MetaType":"owner","base_properties":{"MetaType":"property_set"},"file_version":{"MetaType":"file_version"}})"},
        {"the same target twice: the first reference carries it",
         [](cPropertyOwnerModel& oOwner, const std::shared_ptr<cTestChildModel>& pTarget)
         {
             oOwner.SetBaseProperties(pTarget);
             oOwner.SetLayoutProperties(pTarget);
             return std::shared_ptr<IModel>();
         },
         R"({"MetaType":"owner","base_properties":{"MetaType":"property_set"},"file_version":{"MetaType":"file_version"}})"},
        {"a target written as an owned child",
         [](cPropertyOwnerModel& oOwner, const std::shared_ptr<cTestChildModel>&)
         {
             // The owned child is cast across to the target interface, which works because its
             // class implements both. It has been written under "file_version" already, so the
             // reference adds no key.
             oOwner.SetBaseProperties(std::dynamic_pointer_cast<ITestTargetModel>(oOwner.GetFileVersion()));
             return std::shared_ptr<IModel>();
         },
         R"({"MetaType":"owner","file_version":{"MetaType":"file_version"}})"},
        {"the owner itself",
         [](cPropertyOwnerModel& oOwner, const std::shared_ptr<cTestChildModel>&)
         {
             auto pSelf = std::make_shared<ant::cRefModelProperty<IModel>>("self", &oOwner);
             pSelf->Set(oOwner.GetThis());
             // The property is a local of this lambda. Without returning it, it would be gone
             // before the export and the case would no longer cover a reference to the owner.
             return std::shared_ptr<IModel>(pSelf);
         },
         R"({"MetaType":"owner","file_version":{"MetaType":"file_version"}})"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The owner is created through a shared pointer because one case calls GetThis and links
        // the result.
        auto pOwner = std::make_shared<cPropertyOwnerModel>("owner");
        auto pTarget = Target("set", "property_set");
        // Declared after pOwner, so a returned property is released before the owner it belongs
        // to.
        const std::shared_ptr<IModel> pKeep = sCase.fnLink(*pOwner, pTarget);
        EXPECT_EQ(Export(*pOwner), nlohmann::json::parse(sCase.strExpected));
    }
}

// Two models refer to each other, and the export must end. It is run once with the copy-and-paste
// white list and once with none.
TEST(ModelRefProperty, AReferenceBackThroughATargetEndsTheCycle)
{
    // filter -> base_properties -> set -> target_model -> filter.
    auto pFilter = std::make_shared<cPropertyOwnerModel>("filter", std::weak_ptr<IModelRepository>(), "filter");
    auto pSet = std::make_shared<cPropertyOwnerModel>("set", std::weak_ptr<IModelRepository>(), "property_set");
    auto pLayout = Target("layout", "layout_set");
    // Kept on the stack after pSet, so it is destroyed before its owner.
    ant::cRefModelProperty<IModel> oTargetModel("target_model", pSet.get());
    oTargetModel.Set(pFilter->GetThis());
    pFilter->SetBaseProperties(pSet);
    pFilter->SetLayoutProperties(pLayout);
    ant::cRefModelProperty<IModel> oProtocol("validation_protocol", pFilter.get());
    // The reference does not keep its target alive, so this local has to hold the protocol until
    // both exports are done.
    auto pProtocol = Target("protocol", "ValidationProtocol");
    oProtocol.Set(pProtocol);

    // With this list "file_version" is missing at both levels, and "validation_protocol" is
    // missing too, while the two property references stay.
    EXPECT_EQ(Export(*pFilter, cModelSerializationUtils::WHITE_LIST_COPY_PASTE),
              nlohmann::json::parse(R"({"MetaType":"filter",
                  "base_properties":{"MetaType":"property_set"},
                  "layout_properties":{"MetaType":"layout_set"}})"));
    // The empty list filters nothing, so these keys return. The set's "target_model" is still
    // absent, because it leads back to the filter that is being written.
    EXPECT_EQ(Export(*pFilter), nlohmann::json::parse(R"({"MetaType":"filter",
                  "base_properties":{"MetaType":"property_set","file_version":{"MetaType":"file_version"}},
                  "file_version":{"MetaType":"file_version"},
                  "layout_properties":{"MetaType":"layout_set"},
                  "validation_protocol":{"MetaType":"ValidationProtocol"}})"));
}

// Each case makes the owner's export fail in one way. The first three are clashes over a key, the
// last two are targets that cannot be written.
TEST(ModelRefProperty, FailuresInsideTheExportFailIt)
{
    struct tCase
    {
        // A row holds the expected code and the exact message. A null message means that the text
        // is only searched for the name of the reference.
        const char* strName;
        /// Returns what must stay alive.
        std::function<std::vector<std::shared_ptr<IModel>>(cPropertyOwnerModel&)> fnBuild;
        tInt32 nCode;
        const char* strText;
    };
    const std::vector<tCase> vecCases = {
        {"a reference named like a property",
         [](cPropertyOwnerModel& oOwner)
         {
             // The property takes the key "base_properties" first, so the reference of that name
             // finds it in use.
             oOwner.AddProperty("base_properties", vexo_util::cVariant(tInt32(1)));
             auto pTarget = Target("t");
             oOwner.SetBaseProperties(pTarget);
             return std::vector<std::shared_ptr<IModel>>{pTarget};
         },
         ERR_UNEXPECTED.error_code, "Found empty object name"},
        {"a reference named MetaType",
         [](cPropertyOwnerModel& oOwner)
         {
             auto pTarget = Target("t");
             // The owner's own meta type uses this key, so no child may be called that.
             auto pReference = std::make_shared<ant::cRefModelProperty<IModel>>("MetaType", &oOwner);
             pReference->Set(pTarget);
             return std::vector<std::shared_ptr<IModel>>{pTarget, pReference};
         },
         ERR_UNEXPECTED.error_code, "Found empty object name"},
        {"a reference named like a child written before it",
         [](cPropertyOwnerModel& oOwner)
         {
             auto pTarget = Target("t");
             // The owned child made by the constructor precedes this reference in the walk and has
             // taken the key.
             auto pReference = std::make_shared<ant::cRefModelProperty<IModel>>("file_version", &oOwner);
             pReference->Set(pTarget);
             return std::vector<std::shared_ptr<IModel>>{pTarget, pReference};
         },
         ERR_UNEXPECTED.error_code, "Found empty object name"},
        {"a target whose text is no JSON",
         [](cPropertyOwnerModel& oOwner)
         {
             // The target's text does not parse, so it cannot be placed in the owner's JSON.
             auto pTarget = std::make_shared<cOddTarget>("{broken", false);
             oOwner.SetBaseProperties(pTarget);
             return std::vector<std::shared_ptr<IModel>>{pTarget};
         },
         ERR_FAILED.error_code, nullptr},
        {"a target that throws",
         [](cPropertyOwnerModel& oOwner)
         {
             // The target throws a runtime_error, but the caller of the export gets a tResult.
             // ExportFailure catches only that type, so the case also pins the conversion.
             auto pTarget = std::make_shared<cOddTarget>("", true);
             oOwner.SetBaseProperties(pTarget);
             return std::vector<std::shared_ptr<IModel>>{pTarget};
         },
         ERR_UNEXPECTED.error_code, "Something terrible happened!"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        cPropertyOwnerModel oOwner("owner");
        // Holds the targets, and the extra references where there are any, through the export. An
        // expired target would read as unlinked and there would be nothing to fail.
        const std::vector<std::shared_ptr<IModel>> vecKeep = sCase.fnBuild(oOwner);
        const tResult oResult = ExportFailure(oOwner, {});
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        if (sCase.strText != nullptr)
        {
            EXPECT_EQ(Text(oResult), sCase.strText);
        }
        else
        {
            // The message has to name the reference in quotes, so that the broken entry can be
            // found in the owner.
            EXPECT_NE(Text(oResult).find("'base_properties'"), std::string::npos) << Text(oResult);
        }
    }
}

} // namespace test
} // namespace model
} // namespace vexo
