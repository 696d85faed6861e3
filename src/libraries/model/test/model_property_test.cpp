// The owned single-child property: its place between owner and child,
// registration, Set, walks, hashes, JSON form and the parent links of
// children that outlive it.
#include "property_test_support.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

using iron::cModelSerializationUtils;

/// An owner in a live repository whose sink records every event.
struct tRepositoryOwner
{
    // The sink is registered before the owner is built, because the owner's constructor already
    // registers its child. With the two steps swapped, that first event would be missing from the
    // records.
    tRepositoryOwner()
        : pRepository(std::make_shared<cTestModelRepository>()), pSink(std::make_shared<cRecordingSink>())
    {
        pRepository->RegisterEventSink(pSink);
        pOwner = std::make_shared<cPropertyOwnerModel>("owner", pRepository);
    }

    std::shared_ptr<cTestModelRepository> pRepository;
    std::shared_ptr<cRecordingSink> pSink;
    std::shared_ptr<cPropertyOwnerModel> pOwner;
};

/// A child that is no cBaseModel and tracks nothing: only the property can
/// clear its link.
class cUntrackedChild final : public virtual ITestChildModel
{
public:
    std::string GetObjectName() override { return "untracked"; }
    tVoid* GetData() override { return nullptr; }
    tVoid SetData(tVoid*) override {}
    // Hands back the bare stored pointer. There is no check whether the parent still lives, so the
    // answer is right only as long as somebody resets the link in time.
    IModel* GetParent() override { return m_pParent; }
    tVoid SetParent(IModel* pParent) override { m_pParent = pParent; }
    tResult ForEachChild(const tChildCallback&, tBool) override { return ERR_NOERROR; }
    // The repository is reached through the parent and not stored here. Once the link is null the
    // answer is an empty weak pointer; a link left behind by a dead property would be dereferenced
    // at this point.
    std::weak_ptr<IModelRepository> GetRepository() override
    {
        return m_pParent != nullptr ? m_pParent->GetRepository() : std::weak_ptr<IModelRepository>();
    }
    // Ignored, so the parent link stays the single way by which this child can reach a repository.
    tVoid SetRepository(const std::weak_ptr<IModelRepository>&) override {}
    tBool operator==(IModel& oOther) override { return oOther.GetObjectName() == GetObjectName(); }
    tVoid Dirty() override {}
    std::size_t GetHash() override { return NameHash("untracked"); }
    tBool IsReferenceProperty() override { return false; }

private:
    // Non-owning. SetParent is its one writer, and this class has no destructor or callback that
    // would clear it.
    IModel* m_pParent = nullptr;
};

} // namespace

TEST(ModelProperty, StandsBetweenItsOwnerAndTheChild)
{
    tRepositoryOwner oSetup;
    cPropertyOwnerModel& oOwner = *oSetup.pOwner;
    tChildProperty& oProperty = *oOwner.m_pVersion;
    const std::shared_ptr<ITestChildModel> pChild = oProperty.Get();
    // An ASSERT, as the checks below dereference the child.
    ASSERT_TRUE(pChild);
    EXPECT_EQ(static_cast<ITestChildModel*>(oProperty), pChild.get());
    EXPECT_EQ(oProperty.GetParent(), static_cast<IModel*>(&oOwner));
    // The child's parent is the property and not the owner, so a walk upwards from the child
    // passes two links: child to property, property to owner.
    EXPECT_EQ(pChild->GetParent(), static_cast<IModel*>(&oProperty));
    EXPECT_EQ(oProperty.GetObjectName(), "file_version");
    EXPECT_EQ(pChild->GetObjectName(), "version");
    EXPECT_EQ(oProperty.GetData(), nullptr);
    EXPECT_FALSE(oProperty.IsReferenceProperty());
    EXPECT_EQ(oProperty.GetRepository().lock(), oSetup.pRepository);
    EXPECT_EQ(pChild->GetRepository().lock(), oSetup.pRepository);
    // Once among the owned children, before the references.
    EXPECT_EQ(ChildNames(oOwner, false), (std::vector<std::string>{"file_version"}));
    // With references included, the owned child still comes first and the two reference properties
    // follow. The comparison is on the ordered list, so a changed visiting order fails here too.
    EXPECT_EQ(ChildNames(oOwner, true),
              (std::vector<std::string>{"file_version", "base_properties", "layout_properties"}));

    // The property takes neither foreign data nor a new parent: both setters are called and both
    // getters must answer as before. The owner link therefore can't be cut through the public
    // SetParent.
    int nData = 0;
    oProperty.SetData(&nData);
    oProperty.SetParent(nullptr);
    EXPECT_EQ(oProperty.GetData(), nullptr);
    EXPECT_EQ(oProperty.GetParent(), static_cast<IModel*>(&oOwner));
    vexo_util::cVariant oValue;
    EXPECT_EQ(oProperty.GetProperty(0, oValue), ERR_NOT_SUPPORTED);
    EXPECT_EQ(oProperty.SetProperty(0, oValue), ERR_NOT_SUPPORTED);
    EXPECT_EQ(oProperty.CountProperties(), 0u);
}

TEST(ModelProperty, OnlyConstructionRegistersTheChild)
{
    // The owner is built inside the setup with the sink already listening, so the records hold
    // what construction alone has fired.
    tRepositoryOwner oSetup;
    // The owner's construction registered its version once.
    ASSERT_EQ(oSetup.pSink->Codes(), (std::vector<tInt32>{IModelRepositoryEvent::EVENT_RegisteredModel}));
    // Index 0 is valid because the ASSERT above has fixed the list at exactly one record.
    EXPECT_EQ(oSetup.pSink->m_vecRecords[0].pModel, oSetup.pOwner->GetFileVersion().get());

    // Set registers nothing; the replaced child, held by nobody else, dies
    // at once and unregisters itself.
    oSetup.pSink->m_vecRecords.clear();
    auto pNew = MakeChild("version2", "file_version");
    oSetup.pOwner->SetFileVersion(pNew);
    EXPECT_EQ(oSetup.pSink->Codes(), (std::vector<tInt32>{IModelRepositoryEvent::EVENT_UnregisteredModel}));
    // The record carries null since the child is already being destroyed when it unregisters; no
    // shared pointer to it can be had any more.
    EXPECT_EQ(oSetup.pSink->m_vecRecords[0].pModel, nullptr);

    // Without a repository there is nothing to register with.
    cPropertyOwnerModel oDetached("detached");
    EXPECT_TRUE(oDetached.m_pVersion->GetRepository().expired());
}

TEST(ModelProperty, SetReplacesTheChildAndDirtiesPropertyAndOwner)
{
    cPropertyOwnerModel oOwner("owner");
    // Holding the old child here keeps it alive across the replacement. Without this second holder
    // it would die inside SetFileVersion and its parent link could not be looked at.
    const std::shared_ptr<ITestChildModel> pOld = oOwner.GetFileVersion();
    // Both hashes are read before the change. If either level kept a cached value and were not
    // marked dirty by Set, the later read would return the same number and the EXPECT_NE checks
    // would fail.
    const std::size_t nOwnerHash = oOwner.GetHash();
    const std::size_t nPropertyHash = oOwner.m_pVersion->GetHash();

    auto pNew = MakeChild("version2", "file_version");
    oOwner.SetFileVersion(pNew);
    EXPECT_EQ(oOwner.GetFileVersion(), pNew);
    EXPECT_EQ(pNew->GetParent(), static_cast<IModel*>(oOwner.m_pVersion.get()));
    // The replaced child keeps its link while the property lives.
    EXPECT_EQ(pOld->GetParent(), static_cast<IModel*>(oOwner.m_pVersion.get()));
    EXPECT_NE(oOwner.m_pVersion->GetHash(), nPropertyHash);
    EXPECT_NE(oOwner.GetHash(), nOwnerHash);

    // Rebuilds the property's hash by hand: the name's hash is the start value, then the child's
    // hash is folded in. hash_concat changes its first argument in place.
    std::size_t nExpected = NameHash("file_version");
    ant::hash_concat(nExpected, pNew->GetHash());
    EXPECT_EQ(oOwner.m_pVersion->GetHash(), nExpected);

    // The same child again keeps it and links it again.
    oOwner.SetFileVersion(pNew);
    EXPECT_EQ(oOwner.GetFileVersion(), pNew);
    EXPECT_EQ(oOwner.m_pVersion->GetHash(), nExpected);
}

TEST(ModelProperty, WithoutAChildItIsItsNameAlone)
{
    cPropertyOwnerModel oOwner("owner", std::weak_ptr<IModelRepository>(), "O");
    // Taken while the default child is still there, to show below that removing a child reaches
    // the owner's hash as well as replacing one does.
    const std::size_t nWithChild = oOwner.GetHash();
    oOwner.SetFileVersion(nullptr);
    tChildProperty& oProperty = *oOwner.m_pVersion;
    EXPECT_FALSE(oProperty.Get());
    EXPECT_EQ(static_cast<ITestChildModel*>(oProperty), nullptr);
    EXPECT_TRUE(Children(oProperty, true).empty());
    EXPECT_EQ(oProperty.GetMetaType(), "");
    EXPECT_EQ(oProperty.Serialize({}), "");
    // No child hash is folded in for an empty property, not even a zero, so the result equals the
    // start value of the calculation and nothing more.
    EXPECT_EQ(oProperty.GetHash(), NameHash("file_version"));
    EXPECT_NE(oOwner.GetHash(), nWithChild);
    // The empty property adds no key to its owner's JSON: neither a null nor an empty object
    // appears under file_version. Parsing both sides keeps white space and key order out of the
    // comparison.
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(oOwner, {})),
              nlohmann::json::parse(R"({"MetaType":"O"})"));
}

TEST(ModelProperty, ForEachChildVisitsTheChildOnceAndPassesItsResult)
{
    cPropertyOwnerModel oOwner("owner");
    tChildProperty& oProperty = *oOwner.m_pVersion;
    // The owned child is visited with either flag; the flag must neither hide it nor make it
    // appear twice.
    for (tBool bWithReferences : {false, true})
    {
        SCOPED_TRACE(bWithReferences);
        EXPECT_EQ(Children(oProperty, bWithReferences),
                  (std::vector<IModel*>{static_cast<IModel*>(oOwner.GetFileVersion().get())}));
    }
    // A visitor that resets its argument changes nothing; its failure comes
    // back as it is, without a position added.
    const tResult oRefusal(ERR_INVALID_ARG, "refused", 7, "visitor.cpp", "Visit");
    const tResult oResult = oProperty.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            // The visitor gets a reference to a shared pointer. Resetting it may only empty the
            // walk's own pointer; the last check of the test shows that the property still holds
            // its child.
            pChild.reset();
            return oRefusal;
        },
        true);
    EXPECT_EQ(oResult.GetErrorCode().value, ERR_INVALID_ARG.error_code);
    EXPECT_STREQ(oResult.GetDescription(), oRefusal.GetDescription());
    EXPECT_TRUE(oProperty.Get());
}

TEST(ModelProperty, ItsJsonFormIsTheChildsUnderThePropertysName)
{
    cPropertyOwnerModel oOwner("owner", std::weak_ptr<IModelRepository>(), "O");
    auto pVersion = MakeChild("version", "file_version");
    // One property with a known value makes the child's JSON more than its MetaType, so the nested
    // object below can be checked in full.
    pVersion->AddProperty("major", vexo_util::cVariant(tInt32(1)));
    oOwner.SetFileVersion(pVersion);
    tChildProperty& oProperty = *oOwner.m_pVersion;

    EXPECT_EQ(oProperty.GetMetaType(), "file_version");
    // The list argument has to reach the child unchanged: property and child are asked with the
    // same list and must give the same text.
    EXPECT_EQ(oProperty.Serialize({"x"}), pVersion->Serialize({"x"}));
    std::vector<IModel*> vecVisited;
    EXPECT_EQ(oProperty.Serialize({}, vecVisited), pVersion->Serialize({}));
    // The child enters itself, the property does not.
    EXPECT_EQ(vecVisited, (std::vector<IModel*>{static_cast<IModel*>(pVersion.get())}));

    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(oOwner, {})),
              nlohmann::json::parse(R"({"MetaType":"O","file_version":{"MetaType":"file_version","major":1}})"));
    // With this list the owner's form is its MetaType alone, without the file_version key.
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(oOwner, {"boundary"})),
              nlohmann::json::parse(R"({"MetaType":"O"})"));
}

TEST(ModelProperty, ItsEntryLeavesGetThisToTheOwnersMember)
{
    cPropertyOwnerModel oOwner("owner");
    // The pointer got from inside the property has to share ownership with the owner's member. A
    // second, independent count on the same object would delete it twice.
    const std::shared_ptr<ISerializableModel> pSelf = oOwner.m_pVersion->shared_from_this();
    EXPECT_TRUE(SameOwner(pSelf, oOwner.m_pVersion));
    const std::shared_ptr<ISerializableModel> pReferenceSelf = oOwner.m_pBaseProperties->shared_from_this();
    EXPECT_TRUE(SameOwner(pReferenceSelf, oOwner.m_pBaseProperties));
    // Two holders are the member and pReferenceSelf. A count of 1 would mean that shared_from_this
    // had handed out a pointer from another ownership group.
    EXPECT_EQ(oOwner.m_pBaseProperties.use_count(), 2);
}

TEST(ModelProperty, ChildrenThatOutliveThePropertyLoseTheLink)
{
    struct tCase
    {
        const char* strName;
        tBool bReplaced;
        tBool bUntracked;
    };
    // Two independent choices give four cases: whether the child was still in place or already
    // replaced when the property died, and whether the child can do anything about its link
    // itself.
    for (const tCase& sCase : {tCase{"held child", false, false}, tCase{"replaced child", true, false},
                               tCase{"held untracked child", false, true}, tCase{"replaced untracked child", true, true}})
    {
        SCOPED_TRACE(sCase.strName);
        auto pRepository = std::make_shared<cTestModelRepository>();
        std::shared_ptr<ITestChildModel> pSurvivor;
        // Weak, so that watching the property does not keep it alive.
        std::weak_ptr<tChildProperty> pGone;
        {
            auto pOwner = std::make_shared<cPropertyOwnerModel>("owner", pRepository);
            if (sCase.bUntracked)
            {
                // This replaces the child made by the owner's constructor, so the survivor taken
                // below is the untracked one.
                pOwner->SetFileVersion(std::make_shared<cUntrackedChild>());
            }
            pSurvivor = pOwner->GetFileVersion();
            EXPECT_EQ(pSurvivor->GetRepository().lock(), pRepository);
            if (sCase.bReplaced)
            {
                // From here on the survivor is held by this test alone. The property no longer
                // owns it but still has to remember it, since its link is cleared later.
                pOwner->SetFileVersion(MakeChild("version2"));
            }
            EXPECT_EQ(pSurvivor->GetParent(), static_cast<IModel*>(pOwner->m_pVersion.get()));
            pGone = pOwner->m_pVersion;
        }
        // The property must really be gone; if something still held it, a remaining parent link
        // would be legitimate and the checks below would mean nothing.
        ASSERT_TRUE(pGone.expired());
        EXPECT_EQ(pSurvivor->GetParent(), nullptr);
        // For the untracked child this call follows the parent pointer, so it also shows that no
        // dead property is reached.
        EXPECT_TRUE(pSurvivor->GetRepository().expired());
        // With no parent left, the object path shrinks to the child's own name.
        EXPECT_EQ(ant::cModelUtil::GetObjectPath(*pSurvivor).ToString(), pSurvivor->GetObjectName());
    }
}

TEST(ModelProperty, APropertyThatOutlivesItsOwnerForgetsIt)
{
    std::shared_ptr<tChildProperty> pProperty;
    std::shared_ptr<tTargetReference> pReference;
    auto pRepository = std::make_shared<cTestModelRepository>();
    {
        auto pOwner = std::make_shared<cPropertyOwnerModel>("owner", pRepository);
        // These two extra holders let the property and the reference live on past the end of the
        // block, where the owner dies.
        pProperty = pOwner->m_pVersion;
        pReference = pOwner->m_pBaseProperties;
    }
    EXPECT_EQ(pProperty->GetParent(), nullptr);
    EXPECT_TRUE(pProperty->GetRepository().expired());
    EXPECT_EQ(pReference->GetParent(), nullptr);
    // Set marks the owner dirty when there is one. Called after the owner's death, it must get
    // along with a null parent, for the owned child and for the reference alike.
    pProperty->Set(MakeChild("late"));
    pReference->Set(std::shared_ptr<ITestTargetModel>());
    // Linking a child to the property still works without an owner above it.
    EXPECT_EQ(pProperty->Get()->GetParent(), static_cast<IModel*>(pProperty.get()));
}

} // namespace test
} // namespace model
} // namespace vexo
