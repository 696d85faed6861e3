// The collection of plug-in descriptions over temporary directories r/ and
// d/: which files it takes (plug-in files read the description beside
// them), the refusals, names and pairing of the two builds of one plug-in,
// the components' back references, Clear, events, the list model and the
// walk over all services.
#include "plugindescription_collection_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

/// Records the codes of the repository events a source fires.
class cEventRecorder final : public ant::IEventSink
{
public:
    tResult HandleEvent(ant::IEventSource*, tVoid* pEvent) override
    {
        // The event arrives as an untyped pointer and is cast without a check, so register this
        // sink only with sources that send IModelRepositoryEvent objects.
        m_vecCodes.push_back(static_cast<IModelRepositoryEvent*>(pEvent)->GetEventCode());
        return ERR_NOERROR;
    }

    // Codes in order of arrival. Public so that a test can empty it between two phases and compare
    // the next phase alone.
    std::vector<tInt32> m_vecCodes;
};

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// directory and its own collection.
class PlugindescriptionCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitXml();
        m_pCollection = std::make_shared<tCollection>();
    }

    /// Writes @p strName (below the temporary directory) and a dummy plug-in
    /// file beside it.
    std::string Write(const std::string& strName, const std::vector<tComponent>& vecComponents,
                      int nDebug = -1)
    {
        const std::string strPath =
            WriteBelow(m_oDir, strName, DescriptionText(vecComponents, nDebug));
        // Cuts at the last dot, so both description extensions lead to the same plug-in name:
        // r/b.plugindescription and r/b.vexoplugindescription each give r/b.vexoplugin.
        const std::string strPlugin = strPath.substr(0, strPath.rfind('.')) + ".vexoplugin";
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // E of ELF is one. The content is not XML, so reading the plug-in file in place of its
        // description would fail.
        WriteFile(strPlugin, "\x7f"
                             "ELF not xml");
        return strPath;
    }

    // Adds a file that must be accepted and returns the last listed description. That is the new
    // one only if its name was not listed yet: after r/x, adding d/x does not extend the list, and
    // the entry returned is whichever stands last. Tests that want the second build therefore go
    // through GetOtherBuildType.
    std::shared_ptr<IPlugindescriptionModel> Added(const std::string& strPath)
    {
        const tResult oResult = m_pCollection->AddFile(strPath.c_str());
        // EXPECT and not ASSERT, because the fatal form can only be used in functions returning
        // void. Callers that use the pointer check it themselves.
        EXPECT_EQ(oResult, ERR_NOERROR) << ResultText(oResult);
        return Listed().empty() ? nullptr : Listed().back();
    }

    // Copies the list into a vector of shared pointers. The copy is a snapshot: it does not follow
    // later changes, so tests call this again after each step.
    std::vector<std::shared_ptr<IPlugindescriptionModel>> Listed() const
    {
        std::vector<std::shared_ptr<IPlugindescriptionModel>> vecListed;
        m_pCollection->GetEnvironmentfileList()->GetPlugindescriptions()->ForEach(
            [&](std::shared_ptr<IPlugindescriptionModel>& pDescription)
            {
                vecListed.push_back(pDescription);
                // A default result lets the walk go on to the next description.
                return tResult();
            });
        return vecListed;
    }

    // Declared before the collection, so it is destroyed after it.
    cTempDir m_oDir;
    std::shared_ptr<tCollection> m_pCollection;
};

TEST_F(PlugindescriptionCollectionTest, FilesItTakes)
{
    // The files are empty on purpose: the answer depends on names and on which files exist, not on
    // content.
    WriteBelow(m_oDir, "r/a.plugindescription", "");
    WriteBelow(m_oDir, "r/a.vexoplugin", "");
    WriteBelow(m_oDir, "r/b.vexoplugin", "");
    WriteBelow(m_oDir, "r/b.vexoplugindescription", "");
    struct tCase
    {
        std::string strFile;
        bool bSupported;
    };
    // A description path is taken by its extension alone, even when no such file exists, while a
    // plug-in path needs its description on disk. The comparison is case-sensitive, and in r.dir/a
    // the dot belongs to the directory, so that path has no extension.
    const std::vector<tCase> vecCases = {
        {m_oDir.File("r/a.plugindescription"), true},
        {m_oDir.File("r/none.plugindescription"), true},
        {m_oDir.File("r/none.vexoplugindescription"), true},
        {m_oDir.File("r/a.vexoplugin"), true},
        // A description with the other extension beside it does not count.
        {m_oDir.File("r/b.vexoplugin"), false},
        {m_oDir.File("r/none.vexoplugin"), false},
        {m_oDir.File("r/a.PLUGINDESCRIPTION"), false},
        {m_oDir.File("r/a.xml"), false},
        {m_oDir.File("r/a"), false},
        {m_oDir.File("r.dir/a"), false},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strFile);
        EXPECT_EQ(m_pCollection->IsFileSupported(sCase.strFile.c_str()), sCase.bSupported);
    }
    // The extension is given without its leading dot.
    EXPECT_EQ(m_pCollection->GetFileExtension(), "plugindescription");
    EXPECT_EQ(m_pCollection->GetUrl(), "");
    // The model of the collection is the list object itself, not a copy or a wrapper.
    EXPECT_EQ(m_pCollection->GetModel(), m_pCollection->GetEnvironmentfileList());
}

TEST_F(PlugindescriptionCollectionTest, APluginFileAddsTheDescriptionBesideIt)
{
    const std::string strDescription = Write("r/x.plugindescription", {{"service", "s.cid"}});
    const std::string strPlugin = m_oDir.File("r/x.vexoplugin");
    const auto pDescription = Added(strPlugin);
    ASSERT_TRUE(pDescription);
    // The name comes from the plug-in file. DescriptionText wrote "written" as the name in the
    // document, and that is replaced.
    EXPECT_EQ(pDescription->GetName(), "x.vexoplugin");
    // The URL is the plug-in file too, although the content was read from the description beside
    // it.
    EXPECT_EQ(pDescription->GetUrl(), strPlugin);
    EXPECT_EQ(pDescription->GetServiceDescriptions()->Get(0)->GetName(), "s.cid");
    EXPECT_EQ(m_pCollection->CountRepository(), 1u);

    // Through Load as well.
    EXPECT_EQ(m_pCollection->Load(strPlugin, false), ERR_NOERROR);
    // Load adds to what is there instead of replacing it. The count is of files read, so the same
    // file taken twice counts as two.
    EXPECT_EQ(m_pCollection->CountRepository(), 2u);

    // Without a description beside it: refused naming both files, nothing read.
    const std::string strLone = WriteBelow(m_oDir, "d/lone.vexoplugin", "<plugindescription/>");
    // The content looks like a description, but the plug-in file itself is not used as a source;
    // the missing neighbour decides.
    const tResult oRefused = m_pCollection->AddFile(strLone.c_str());
    EXPECT_EQ(oRefused, ERR_NOT_SUPPORTED);
    EXPECT_EQ(ResultText(oRefused), "No plug-in description '" +
                                        m_oDir.File("d/lone.plugindescription") +
                                        "' beside the plug-in file '" + strLone + "'");
    EXPECT_EQ(m_pCollection->CountRepository(), 2u);
}

TEST_F(PlugindescriptionCollectionTest, AddFileRefusals)
{
    const std::string strBroken = WriteBelow(m_oDir, "r/broken.plugindescription", "<plugin");
    const std::string strText = WriteBelow(m_oDir, "r/notes.xml", "<a/>");
    const std::string strNoExtension = WriteBelow(m_oDir, "r/noext", "");
    // Well-formed XML in the right namespace but with another root element, so it gets past
    // parsing and fails on the document type.
    const std::string strWrongRoot = WriteBelow(m_oDir, "r/root.plugindescription",
                                                "<system xmlns=\"vexo/xsd/plugindescription\"/>");
    struct tCase
    {
        std::string strFile;
        tInt32 nCode;
        std::string strText;
    };
    const std::string strMissing = m_oDir.File("r/missing.plugindescription");
    // Each text is searched for as a part of the message, so the two open failures need only name
    // the file or the expected root. The file r/noext does exist; it is the lack of an extension
    // that gives the same answer as an empty path.
    const std::vector<tCase> vecCases = {
        {"", ERR_EMPTY.error_code, "No file specified"},
        {strNoExtension, ERR_EMPTY.error_code, "No file specified"},
        {strMissing, ERR_FILE_NOT_FOUND.error_code,
         "The specifed file '" + strMissing + "' does not exist"},
        {strText, ERR_NOT_SUPPORTED.error_code,
         "The file format of '" + strText + "' is not supported by this repository"},
        {strBroken, ERR_OPEN_FAILED.error_code, strBroken},
        {strWrongRoot, ERR_OPEN_FAILED.error_code, "plugindescription"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strFile);
        const tResult oResult = m_pCollection->AddFile(sCase.strFile.c_str());
        // Compares the bare code, so a table row can hold the code and the text separately.
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode) << ResultText(oResult);
        EXPECT_NE(ResultText(oResult).find(sCase.strText), std::string::npos)
            << ResultText(oResult);
        // Checked after every case: a refused file must leave neither a repository nor a list
        // entry behind, or the following cases would start from a changed collection.
        EXPECT_EQ(m_pCollection->CountRepository(), 0u);
        EXPECT_TRUE(Listed().empty());
    }

    // InitModel takes plug-in descriptions only.
    auto pRepository = std::make_shared<cPlugindescriptionModelRepository>();
    pRepository->Clear();
    const auto pList = std::make_shared<cPlugindescriptionlistModel>();
    // A null model and a model of another type must be refused with the same code and text.
    for (const std::shared_ptr<IModel>& pModel :
         {std::shared_ptr<IModel>(), std::shared_ptr<IModel>(pList)})
    {
        const tResult oResult = m_pCollection->InitModel(pModel, pRepository);
        EXPECT_EQ(oResult, ERR_UNEXPECTED);
        EXPECT_EQ(ResultText(oResult), "Model is not loaded");
    }
    // A description without its repository has no plug-in file to name it.
    EXPECT_EQ(m_pCollection->InitModel(pRepository->GetModel(), nullptr), ERR_POINTER);
    EXPECT_EQ(
        std::dynamic_pointer_cast<IPlugindescriptionModel>(pRepository->GetModel())->GetName(), "");
    // Covers all three refused InitModel calls above: none of them may have put anything into the
    // list.
    EXPECT_TRUE(Listed().empty());
}

TEST_F(PlugindescriptionCollectionTest, AddDirectoryTakesTheDescriptionExtensionOnly)
{
    // Write also makes a .vexoplugin file for each description, so the directory holds six files,
    // of which two descriptions are expected.
    Write("r/a.plugindescription", {});
    Write("r/b.vexoplugindescription", {});
    Write("r/c.plugindescription", {});
    EXPECT_EQ(m_pCollection->AddDirectory(m_oDir.File("r")), ERR_NOERROR);
    std::vector<std::string> vecNames;
    for (const auto& pDescription : Listed())
    {
        vecNames.push_back(pDescription->GetName());
    }
    // Compares the order as well as the names.
    EXPECT_EQ(vecNames, (std::vector<std::string>{"a.vexoplugin", "c.vexoplugin"}));
    // The extension that the directory scan passes over is still accepted when the file is named
    // directly.
    EXPECT_EQ(m_pCollection->AddFile(m_oDir.File("r/b.vexoplugindescription").c_str()),
              ERR_NOERROR);
    EXPECT_EQ(Listed().back()->GetName(), "b.vexoplugin");
}

TEST_F(PlugindescriptionCollectionTest, TheTwoBuildsOfOnePluginArePaired)
{
    struct tCase
    {
        const char* strTitle;
        int nReleaseDebug;
        int nDebugDebug;
        std::string strSecondName;
    };
    // The numbers are the nDebug values of DescriptionText. The second row shows that pairing goes
    // by the plug-in name and not by the debug flag: 0 and -1 both mean no debug build, yet the
    // two are paired, and only the suffix is absent.
    const tCase aCases[] = {{"release then debug", -1, 1, "x.vexoplugin (Debug)"},
                            {"neither debug", 0, -1, "x.vexoplugin"}};
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strTitle);
        // Both rounds use the same paths, so without this the second round would pair with
        // descriptions left from the first.
        m_pCollection->Clear();
        const std::string strRelease =
            Write("r/x.plugindescription", {{"service", "r.cid"}}, sCase.nReleaseDebug);
        const std::string strDebug =
            Write("d/x.plugindescription", {{"service", "d.cid"}}, sCase.nDebugDebug);
        const auto pFirst = Added(strRelease);
        // Uses AddFile directly, since the second build does not become a list entry that Added
        // could return.
        ASSERT_EQ(m_pCollection->AddFile(strDebug.c_str()), ERR_NOERROR);
        ASSERT_EQ(Listed().size(), 1u);
        // The listed entry must still be the very object added first, not one replaced by the
        // later build.
        EXPECT_EQ(Listed()[0], pFirst);
        EXPECT_EQ(pFirst->GetName(), "x.vexoplugin");
        EXPECT_EQ(pFirst->GetUrl(), m_oDir.File("r/x.vexoplugin"));
        const auto pSecond = pFirst->GetOtherBuildType();
        ASSERT_TRUE(pSecond);
        EXPECT_EQ(pSecond->GetName(), sCase.strSecondName);
        EXPECT_EQ(pSecond->GetUrl(), m_oDir.File("d/x.vexoplugin"));
        // The link runs both ways, so either build leads to the other.
        EXPECT_EQ(pSecond->GetOtherBuildType(), pFirst);
        // The two files carry different identifiers, which proves that the second description
        // holds the content of d/ and not that of r/.
        EXPECT_EQ(pSecond->GetServiceDescriptions()->Get(0)->GetName(), "d.cid");
    }

    // The same file twice: a second, separate description paired with the first.
    m_pCollection->Clear();
    const std::string strFile = Write("r/y.plugindescription", {});
    const auto pOnce = Added(strFile);
    ASSERT_EQ(m_pCollection->AddFile(strFile.c_str()), ERR_NOERROR);
    const auto pTwice = pOnce->GetOtherBuildType();
    ASSERT_TRUE(pTwice);
    // Different objects although the path is the same: the file is read again for each add.
    EXPECT_NE(pTwice, pOnce);
    EXPECT_EQ(pTwice->GetOtherBuildType(), pOnce);

    // A third of that name pairs with the first; the second keeps the first.
    ASSERT_EQ(m_pCollection->AddFile(strFile.c_str()), ERR_NOERROR);
    // After the third add the links are first to third, third to first and second to first. The
    // second can thus no longer be reached from the first, though its own link stays.
    const auto pThird = pOnce->GetOtherBuildType();
    ASSERT_TRUE(pThird);
    EXPECT_NE(pThird, pTwice);
    EXPECT_EQ(pThird->GetOtherBuildType(), pOnce);
    EXPECT_EQ(pTwice->GetOtherBuildType(), pOnce);
    EXPECT_EQ(Listed().size(), 1u);
    // Three files read but one list entry: the count takes in paired builds, the list does not.
    EXPECT_EQ(m_pCollection->CountRepository(), 3u);
}

TEST_F(PlugindescriptionCollectionTest, ComponentsPointBackToTheirDescription)
{
    const std::vector<tComponent> vecComponents = {
        {"service", "s.cid"},      {"filter", "f.cid"},       {"activerunner", "a.cid"},
        {"samplestream", "t.cid"}, {"bindingproxy", "b.cid"}, {"sink", "k.cid"},
        {"source", "o.cid"}};
    // One component of each kind, and the same table for both builds. As the identifiers are
    // equal, only comparing pointers can tell which description a component belongs to.
    const auto pDescription = Added(Write("r/x.plugindescription", vecComponents));
    // The return value is dropped because it would be the first build again; the second is fetched
    // through the link below.
    Added(Write("d/x.plugindescription", vecComponents));
    ASSERT_TRUE(pDescription);
    const auto pOther = pDescription->GetOtherBuildType();
    ASSERT_TRUE(pOther);
    // Runs over both builds, so that components of the second must point to the second and not to
    // the listed first.
    for (const auto& pRoot : {pDescription, pOther})
    {
        std::vector<std::shared_ptr<IComponentDescriptionModel>> vecFound = {
            pRoot->GetServiceDescriptions()->Get(0),
            pRoot->GetFilterDescriptions()->Get(0),
            pRoot->GetActiverunnerDescriptions()->Get(0),
            pRoot->GetSamplestreamDescriptions()->Get(0),
            pRoot->GetBindingproxyDescriptions()->Get(0),
            pRoot->GetStreamingSinkDescriptions()->Get(0),
            pRoot->GetStreamingSourceDescriptions()->Get(0)};
        for (const auto& pComponent : vecFound)
        {
            // Must stay fatal and come first, as the next lines dereference the pointer.
            ASSERT_TRUE(pComponent);
            SCOPED_TRACE(pComponent->GetName());
            EXPECT_EQ(pComponent->GetPlugindescription(), pRoot);
        }
        // The components' own other-build references stay for the callers.
        EXPECT_FALSE(pRoot->GetServiceDescriptions()->Get(0)->GetOtherBuildType());
    }
}

TEST_F(PlugindescriptionCollectionTest, ClearAndTheEventsOfARefill)
{
    auto pRecorder = std::make_shared<cEventRecorder>();
    m_pCollection->RegisterEventSink(pRecorder);
    auto pProtocol = std::make_shared<cValidationProtocolModel>();
    m_pCollection->SetValidationProtocol(pProtocol);
    const std::string strFile = Write("r/x.plugindescription", {{"service", "s.cid"}});
    Added(strFile);
    // One add outside a block gives exactly one update.
    EXPECT_EQ(pRecorder->m_vecCodes, std::vector<tInt32>{IModelRepositoryEvent::EVENT_Updated});

    // Emptied so that the comparison below sees only the blocked phase.
    pRecorder->m_vecCodes.clear();
    m_pCollection->BlockEvents();
    EXPECT_EQ(m_pCollection->Clear(), ERR_NOERROR);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(m_pCollection->CountRepository(), 0u);
    Added(strFile);
    Added(Write("r/y.plugindescription", {}));
    m_pCollection->UnblockEvents();
    m_pCollection->EmitUpdate();
    // Clear and two adds inside the block, followed by EmitUpdate, leave one Cleared and one
    // Updated, not an update for each add. The check fixes the order of the two codes but not the
    // moment at which each was sent.
    EXPECT_EQ(pRecorder->m_vecCodes, (std::vector<tInt32>{IModelRepositoryEvent::EVENT_Cleared,
                                                          IModelRepositoryEvent::EVENT_Updated}));
    EXPECT_EQ(Listed().size(), 2u);

    m_pCollection->Clear();
    EXPECT_TRUE(Listed().empty());
    // Clear empties the list but leaves a list with its usual object name, and the protocol set
    // earlier stays attached.
    EXPECT_EQ(m_pCollection->GetEnvironmentfileList()->GetObjectName(), "PlugindescriptionList");
    EXPECT_EQ(m_pCollection->GetValidationProtocol(), pProtocol);

    // The protocol is emptied, not dropped; without one nothing happens.
    pProtocol->Reject("x", IValidationElementModel::REJECT_Warning, "CODE", "text");
    // Makes sure there is an element to remove, so that the zero after the clearing means
    // something.
    ASSERT_EQ(pProtocol->GetValidationElements()->Count(), 1u);
    m_pCollection->ClearValidationProtocol();
    EXPECT_EQ(pProtocol->GetValidationElements()->Count(), 0u);
    EXPECT_EQ(m_pCollection->GetValidationProtocol(), pProtocol);
    tCollection oWithout;
    oWithout.ClearValidationProtocol();
    EXPECT_FALSE(oWithout.GetValidationProtocol());
    m_pCollection->UnregisterEventSink(pRecorder);
}

TEST_F(PlugindescriptionCollectionTest, ReloadNamesPairsAndLinksAgain)
{
    const std::string strRelease = Write("r/x.plugindescription", {{"service", "r.cid"}});
    // Written with debug set to true, so this build should get the "(Debug)" suffix again after
    // the reload.
    const std::string strDebug = Write("d/x.plugindescription", {{"service", "d.cid"}}, 1);
    const std::string strOther = Write("r/y.plugindescription", {{"filter", "y.cid"}});
    Added(strRelease);
    Added(strDebug);
    Added(strOther);
    // One file changed, one broken since.
    WriteFile(strRelease, DescriptionText({{"service", "changed.cid"}}));
    // This file was readable when it was added and only fails on the second reading.
    WriteFile(strOther, "<plugin");

    const tResult oReloaded = m_pCollection->Reload();
    // The failure of one file is reported, and the result names that file, while the readable ones
    // are kept.
    EXPECT_EQ(oReloaded, ERR_OPEN_FAILED) << ResultText(oReloaded);
    EXPECT_NE(ResultText(oReloaded).find(strOther), std::string::npos) << ResultText(oReloaded);
    // Of three files two could be read. Both are builds of x, so the list below has a single
    // entry.
    EXPECT_EQ(m_pCollection->CountRepository(), 2u);
    ASSERT_EQ(Listed().size(), 1u);
    // Fetched after the reload, because the checks are about the descriptions that were read
    // again.
    const auto pFirst = Listed()[0];
    EXPECT_EQ(pFirst->GetName(), "x.vexoplugin");
    ASSERT_TRUE(pFirst->GetOtherBuildType());
    EXPECT_EQ(pFirst->GetOtherBuildType()->GetName(), "x.vexoplugin (Debug)");
    std::shared_ptr<IServiceDescriptionModel> pService;
    // Finding the new identifier shows that the file was read again from disk, and the back
    // reference must lead to the reloaded description.
    ASSERT_EQ(m_pCollection->FindServiceByCID("changed.cid", pService), ERR_NOERROR);
    EXPECT_EQ(pService->GetPlugindescription(), pFirst);
    // The identifier from before the change must be gone, so no old content survives the reload.
    EXPECT_EQ(m_pCollection->FindServiceByCID("r.cid", pService), ERR_NOT_FOUND);

    // An empty collection reloads to an empty one.
    tCollection oEmpty;
    EXPECT_EQ(oEmpty.Reload(), ERR_NOERROR);
    EXPECT_EQ(oEmpty.CountRepository(), 0u);
}

TEST_F(PlugindescriptionCollectionTest, ForEachServiceWalksTheListedDescriptions)
{
    Added(Write("r/x.plugindescription", {{"service", "x1.cid"}, {"service", "x2.cid"}}));
    Added(Write("r/y.plugindescription", {{"filter", "f.cid"}}));
    Added(Write("r/z.plugindescription", {{"service", "z1.cid"}}));
    // The other build of x is reached only through x.
    ASSERT_EQ(m_pCollection->AddFile(
                  Write("d/x.plugindescription", {{"service", "hidden.cid"}}, 1).c_str()),
              ERR_NOERROR);
    const auto pList = m_pCollection->GetEnvironmentfileList();
    std::vector<std::string> vecSeen;
    // Descriptions come in list order and services in file order within each. The description y
    // has only a filter and adds nothing.
    EXPECT_EQ(pList->forEachService(
                  [&](const std::shared_ptr<IServiceDescriptionModel>& pService)
                  {
                      vecSeen.push_back(Where(pService));
                      return tResult();
                  }),
              ERR_NOERROR);
    // The missing hidden.cid is the point here: the walk does not follow links to the other build.
    EXPECT_EQ(vecSeen, (std::vector<std::string>{"x1.cid@x.vexoplugin", "x2.cid@x.vexoplugin",
                                                 "z1.cid@z.vexoplugin"}));

    tUInt nCalls = 0;
    // An error from the callback ends the walk: one call is made although three services are
    // listed. The walk itself still reports success, so a caller must keep the callback's error on
    // its own if it needs it.
    EXPECT_EQ(pList->forEachService(
                  [&](const std::shared_ptr<IServiceDescriptionModel>&)
                  {
                      ++nCalls;
                      return tResult(ERR_FAILED);
                  }),
              ERR_NOERROR);
    EXPECT_EQ(nCalls, 1u);
}

TEST_F(PlugindescriptionCollectionTest, ListModelProperty)
{
    const auto pList = m_pCollection->GetEnvironmentfileList();
    vexo_util::cVariant oValue;
    // Index 0 is the name and the only property; index 1 is the first one out of range.
    ASSERT_EQ(pList->GetProperty(0, oValue), ERR_NOERROR);
    EXPECT_STREQ(oValue.GetStringPtr(nullptr), "PlugindescriptionList");
    EXPECT_EQ(pList->GetProperty(1, oValue), ERR_NOT_FOUND);
    // The value is not compared; the call only has to work on a list model.
    pList->GetHash();
    // Setting the name reports success but has no effect, as the next check shows.
    EXPECT_EQ(pList->SetProperty(0, vexo_util::cVariant("other")), ERR_NOERROR);
    EXPECT_EQ(pList->GetName(), "PlugindescriptionList");
    const tResult oMissing = pList->SetProperty(1, vexo_util::cVariant("other"));
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_EQ(ResultText(oMissing), "Property not found");
    // Index 1 does not exist either, yet the answer is about the empty variant, so the value is
    // checked before the index.
    const tResult oEmpty = pList->SetProperty(1, vexo_util::cVariant());
    EXPECT_EQ(oEmpty, ERR_EMPTY);
    EXPECT_EQ(ResultText(oEmpty), "Unabled to set a empty variant");
    EXPECT_EQ(pList->CountProperties(), 1u);
    std::vector<std::string> vecMeta;
    // The callback receives the default value of the property, not the current one, which is why
    // "PlugindescriptionList" does not appear in the expected text.
    pList->GetPropertiesMeta(
        [&](const std::string& strName, const vexo_util::cVariant& oDefault)
        { vecMeta.push_back(strName + "=" + oDefault.GetStringPtr(nullptr)); });
    EXPECT_EQ(vecMeta, std::vector<std::string>{"Name="});
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
