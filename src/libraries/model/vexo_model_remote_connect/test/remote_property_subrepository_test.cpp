// The remote property sub-repository: mirrors and their names, lookups
// through the remote repository, the walk of property answers, and the
// listing and sending of values against the loopback stand-in.
#include "remote_property_test_support.h"

namespace vexo
{
namespace model
{
namespace remote
{
namespace test
{
namespace
{

typedef std::vector<std::string> tLines;

// Writes down each callback as "path=value:type", in the order of the calls, so a test can compare
// the whole walk at once. For example, a "rate" of 5 inside "cfg" gives "cfg/rate=5:tInt32".
// Failures thrown by the walk pass through to the caller.
tLines Walk(const std::string& strText)
{
    tLines vecLines;
    cRemotePropertySubRepository::ParseProperties(
        strText, [&](const std::string& strPath, const std::string& strValue, const std::string& strType)
        { vecLines.push_back(strPath + "=" + strValue + ":" + strType); });
    return vecLines;
}

// Builds properties nested nLevels deep inside one outer element. Nested(1) holds one property
// with an empty list of its own, so Nested(63) has 64 "properties" elements inside one another.
std::string Nested(int nLevels)
{
    std::string strText;
    for (int n = 0; n < nLevels; ++n)
    {
        strText += "<p><name>n</name><properties>";
    }
    for (int n = 0; n < nLevels; ++n)
    {
        strText += "</properties></p>";
    }
    return "<properties>" + strText + "</properties>";
}

// Turns a thrown result into a returned one so that it can be compared. A result that the call
// merely returns is dropped by the lambdas used here, so ERR_NOERROR means that nothing was
// thrown. Exceptions of other types pass through.
tResult Thrown(const std::function<void()>& fnCall)
{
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

// Covers the sub-repository without a usable repository behind it: before Init and after the
// repository has been destroyed.
TEST(RemotePropertySubRepositoryTest, NamesAndUseBeforeInit)
{
    cRemotePropertySubRepository oSub;
    EXPECT_EQ(oSub.GetName(), "remote_property_view");
    // Run and UpdateModel need no Init; they succeed and leave the list of changed models empty.
    EXPECT_TRUE(oSub.Run().IsOk());
    std::vector<std::shared_ptr<IModel>> vecChanged;
    EXPECT_TRUE(oSub.UpdateModel(vecChanged).IsOk());
    EXPECT_TRUE(vecChanged.empty());

    // the mirror name is the object path with "/" as "_"
    const auto pSession = std::make_shared<cRemotePropertySetListModel>("session", nullptr);
    const auto pGraph = std::make_shared<cRemotePropertySetListModel>("graph", pSession.get());
    const auto pFilter = std::make_shared<cRemotePropertySetListModel>("filter", pGraph.get());
    EXPECT_EQ(cRemotePropertySubRepository::MirrorName(*pFilter), "session_graph_filter");

    // Create before Init, and after the repository has gone
    tRemotePropertySession oData(Property("rate", "1"));
    // oSub is separate from the sub-repository inside oData, which has been added to a repository.
    // Only oSub is without Init here.
    const tResult oBefore = Thrown([&]() { oSub.Create(oData.pSet); });
    EXPECT_EQ(oBefore, ERR_NOT_INITIALIZED);
    EXPECT_EQ(std::string(oBefore.GetDescription()).rfind("Please call Init before using this class", 0), 0u);
    EXPECT_EQ(Thrown([&]() { oSub.Create(oData.Local("rate")); }), ERR_NOT_INITIALIZED);
    {
        // Init takes a weak pointer, so the repository dies with this block. Create then fails
        // with the same code as before Init.
        auto pGone = std::make_shared<cModelRemoteRepository>(nullptr);
        ASSERT_TRUE(oSub.Init(pGone).IsOk());
    }
    EXPECT_EQ(Thrown([&]() { oSub.Create(oData.pSet); }), ERR_NOT_INITIALIZED);
    // the failure of Create reaches the caller of Link
    std::shared_ptr<IModel> pSetModel = oData.pSet;
    // Link does not turn the failure into a returned result; a caller has to be ready for the
    // exception.
    EXPECT_EQ(Thrown([&]() { oSub.Link(pSetModel); }), ERR_NOT_INITIALIZED);
}

// Linking must not pile up mirrors: one path has one mirror, which survives Unlink and is bound to
// whichever set of that path was linked last.
TEST(RemotePropertySubRepositoryTest, LinkingMakesOneMirrorAndRebinds)
{
    tRemotePropertySession oData(Property("rate", "1") + Property("cfg", "2"));
    std::shared_ptr<IModel> pSetModel = oData.pSet;
    EXPECT_TRUE(oData.pRepository->Support(pSetModel));
    // The filter is refused, although it is the model the set configures; the sub-repository takes
    // the set.
    EXPECT_FALSE(oData.pSub->Support(oData.pFilter));
    oData.LinkAll();
    const auto pMirror = oData.pSet->GetRemotePropertySet();
    ASSERT_TRUE(pMirror);
    EXPECT_EQ(pMirror->GetName(), cRemotePropertySubRepository::MirrorName(*oData.pSet));
    // The name serves as a single element of the mirror's own path, where a slash would split it
    // in two.
    EXPECT_EQ(pMirror->GetName().find('/'), std::string::npos);
    EXPECT_TRUE(oData.Local("rate")->GetRemoteProperty());
    EXPECT_NE(oData.Local("rate")->GetRemoteProperty(), oData.Local("cfg")->GetRemoteProperty());

    // linked again: the same mirror
    oData.LinkAll();
    EXPECT_EQ(oData.pSet->GetRemotePropertySet(), pMirror);
    EXPECT_EQ(oData.pSub->GetRoot()->GetRemotePropertySets()->Count(), 1u);
    EXPECT_EQ(oData.pSub->GetRoot()->GetRemoteProperties()->Count(), 2u);

    // a second set of the same path (a reloaded file) gets the same mirror,
    // now bound to it; Unlink keeps it
    auto pReloaded = std::make_shared<cPropertiesModelRepository>();
    ASSERT_TRUE(pReloaded->Load(oData.oSession.oDir.Write("b.vexoproperties", PropertyFile(Property("rate", "1"))),
                                false)
                    .IsOk());
    const auto pSecond = tRemotePropertySession::FirstSet(*pReloaded);
    ASSERT_TRUE(pSecond);
    // The checks below mean something only if both files give their set the same path. Otherwise
    // the test fails and shows the other name, rather than passing without having checked the
    // rebinding.
    if (cRemotePropertySubRepository::MirrorName(*pSecond) == pMirror->GetName())
    {
        std::shared_ptr<IModel> pSecondModel = pSecond;
        // The first set is unlinked before the second is linked. Getting the same mirror back
        // shows that Unlink did not remove it.
        EXPECT_TRUE(oData.pRepository->Unlink(pSetModel).IsOk());
        EXPECT_TRUE(oData.pRepository->Link(pSecondModel).IsOk());
        EXPECT_EQ(pSecond->GetRemotePropertySet(), pMirror);
        // The bound set is read through the concrete class, so the mirror has to be cast first.
        EXPECT_EQ(std::dynamic_pointer_cast<cRemotePropertySetModelConnection>(pMirror)->GetPropertySetModel(),
                  pSecond);
    }
    else
    {
        ADD_FAILURE() << "a reloaded set has another path: " << cRemotePropertySubRepository::MirrorName(*pSecond);
    }
}

// Sets apart three outcomes of a lookup: a model was found, the pointer was set to null, or the
// pointer was left as it was.
TEST(RemotePropertySubRepositoryTest, FindObjectPathsAndTexts)
{
    tRemotePropertySession oData(Property("rate", "1"));
    oData.LinkAll();
    const auto pSetMirror = std::dynamic_pointer_cast<IModel>(oData.pSet->GetRemotePropertySet());
    const auto pRateMirror = std::dynamic_pointer_cast<IModel>(oData.Local("rate")->GetRemoteProperty());
    const std::string strSet = oData.pSet->GetRemotePropertySet()->GetName();
    const std::string strRate = oData.Local("rate")->GetRemoteProperty()->GetName();
    // The result pointer starts out with this model, so a lookup that writes null can be told from
    // one that writes nothing.
    const auto pUntouched = std::make_shared<cRemotePropertySetListModel>("untouched", nullptr);

    struct tCase
    {
        std::string strPath;
        std::shared_ptr<IModel> pExpected;
        // Zero means success and any other number a failure; the number itself is not compared
        // with the result's code.
        tInt32 nCode;
        std::string strText;
    };
    // An unknown name in a known list succeeds with null, while an unknown list succeeds and
    // leaves the pointer alone. A path that is empty or has just one element fails, also without
    // touching the pointer.
    const std::vector<tCase> vecCases = {
        {"remote_property_sets/" + strSet, pSetMirror, 0, ""},
        {"remote_properties/" + strRate, pRateMirror, 0, ""},
        {"remote_property_sets/missing", nullptr, 0, ""},
        {"other/x", pUntouched, 0, ""},
        {"", pUntouched, -1, "Object path is empty"},
        {"remote_property_sets", pUntouched, -1, "Object path dosn't contain property element name"},
    };
    for (const tCase& oCase : vecCases)
    {
        std::shared_ptr<IModel> pFound = pUntouched;
        const tResult oResult = oData.pSub->FindObject(ant::cModelPath(oCase.strPath), pFound);
        EXPECT_EQ(pFound, oCase.pExpected) << oCase.strPath;
        if (oCase.nCode == 0)
        {
            EXPECT_TRUE(oResult.IsOk()) << oCase.strPath;
        }
        else
        {
            EXPECT_TRUE(oResult.IsFailed()) << oCase.strPath;
            EXPECT_EQ(std::string(oResult.GetDescription()).rfind(oCase.strText, 0), 0u)
                << oCase.strPath << ": " << oResult.GetDescription();
        }
    }

    // through the repository: the mirror's own path leads back to it
    std::shared_ptr<IModel> pFound;
    // The full path starts with the sub-repository's name, which the remote repository uses to
    // choose it. The cases above call the sub-repository directly and so leave that first element
    // out.
    const ant::cModelPath oPath = ant::cModelUtil::GetObjectPath(*pSetMirror);
    EXPECT_EQ(oPath.ToString(), "remote_property_view/remote_property_sets/" + strSet);
    ASSERT_TRUE(oData.pRepository->FindObject(oPath, pFound).IsOk());
    EXPECT_EQ(pFound, pSetMirror);
    ASSERT_TRUE(oData.pRepository->FindObject(ant::cModelUtil::GetObjectPath(*pRateMirror), pFound).IsOk());
    EXPECT_EQ(pFound, pRateMirror);
}

// Fixes the order and the paths of the walk, and what it makes of incomplete text.
TEST(RemotePropertySubRepositoryTest, WalkOfPropertyAnswers)
{
    struct tCase
    {
        std::string strText;
        tLines vecExpected;
    };
    // Nested properties are reported before the one that holds them, as with "cfg/rate" and then
    // "cfg". The path takes the outer name as read so far: when that name comes after the nested
    // list, the inner path is "/x" and the outer property is still reported as "late".
    const std::vector<tCase> vecCases = {
        {RemoteAnswer(RemoteProperty("cfg", "c", RemoteProperty("rate", "5"))), {"cfg/rate=5:tInt32", "cfg=c:tInt32"}},
        {RemoteAnswer(RemoteProperty("a", "1") + RemoteProperty("b", "2")), {"a=1:tInt32", "b=2:tInt32"}},
        // a name after the nested ones does not reach their paths
        {"<r><p><properties><p><name>x</name></p></properties><name>late</name></p></r>", {"/x=:", "late=:"}},
        {"<r><p><other>o</other></p></r>", {"=:"}},
        {"<r/>", {}},
        {"", {}},
        // a cut text gives what was read
        {"<r><p><name>cut</name>", {"cut=:"}},
    };
    for (const tCase& oCase : vecCases)
    {
        tLines vecLines;
        // None of these texts may throw, not even the empty one or the one that breaks off in the
        // middle of a property.
        EXPECT_TRUE(Thrown([&]() { vecLines = Walk(oCase.strText); }).IsOk()) << oCase.strText;
        EXPECT_EQ(vecLines, oCase.vecExpected) << oCase.strText;
    }
}

TEST(RemotePropertySubRepositoryTest, DeepAnswersAreBounded)
{
    // Depth 63 passes, while 65 and more give ERR_OUT_OF_RANGE with the limit 64 in the text. The
    // very large depth shows that the walk gives up with a result instead of following the nesting
    // down.
    EXPECT_TRUE(Thrown([&]() { Walk(Nested(63)); }).IsOk());
    for (const int nLevels : {65, 200, 10000})
    {
        const tResult oResult = Thrown([&]() { Walk(Nested(nLevels)); });
        EXPECT_EQ(oResult, ERR_OUT_OF_RANGE) << nLevels;
        EXPECT_NE(std::string(oResult.GetDescription()).find("64"), std::string::npos) << nLevels;
    }
}

// Uses one session throughout: first without a connection, then for listing, and last for sending,
// where the fake system's record is checked.
TEST(RemotePropertySubRepositoryTest, ListAndSendAgainstARunningSession)
{
    tRemotePropertySession oData(Property("rate", "1") + Property("cfg", "2") + Property("same", "3"));
    oData.LinkAll();
    tLines vecLines;
    const cRemotePropertySubRepository::tListCallback fnList =
        [&](const std::string& strName, const std::string& strLocal, const std::string& strRemote,
            const std::string& strType) { vecLines.push_back(strName + ":" + strLocal + "/" + strRemote + ":" + strType); };

    // no connection yet
    const tResult oNoSession = Thrown([&]() { oData.pSub->ListProperties(*oData.pFilter, false, fnList); });
    EXPECT_EQ(oNoSession, ERR_NOT_FOUND);
    EXPECT_EQ(std::string(oNoSession.GetDescription()).rfind("Failed to get remote session", 0), 0u);
    EXPECT_EQ(Thrown([&]() { oData.pSub->ChangeRemoteProperty(*oData.Local("rate"), "9"); }), ERR_NOT_FOUND);

    // One property for each situation: "rate" differs, "same" and "cfg" are equal, and "cfg/deep"
    // and "extra" exist remotely only.
    oData.oFake.SetObjectProperties(
        oData.strObject, RemoteAnswer(RemoteProperty("rate", "7") + RemoteProperty("same", "3") +
                                      RemoteProperty("cfg", "2", RemoteProperty("deep", "4")) +
                                      RemoteProperty("extra", "8")));
    ASSERT_TRUE(oData.Connect());

    // The lines follow the remote answer and not the local order, with "cfg/deep" ahead of "cfg".
    // Where there is no local property, the local value is empty, as in "extra:/8".
    oData.pSub->ListProperties(*oData.pFilter, false, fnList);
    EXPECT_EQ(vecLines, (tLines{"rate:1/7:tInt32", "same:3/3:tInt32", "cfg/deep:/4:tInt32", "cfg:2/2:tInt32",
                                "extra:/8:tInt32"}));
    vecLines.clear();
    // With true, properties without a local counterpart are left out too, so "extra" and
    // "cfg/deep" are gone along with the equal ones.
    oData.pSub->ListProperties(*oData.pSet, true, fnList);
    EXPECT_EQ(vecLines, tLines{"rate:1/7:tInt32"});

    // a set without element lists nothing
    vecLines.clear();
    // This set comes from a file of its own, and SetTargetModel is not called for it as it was for
    // the session's set. The listing returns normally, without a callback.
    auto pOther = std::make_shared<cPropertiesModelRepository>();
    ASSERT_TRUE(pOther->Load(oData.oSession.oDir.Write("c.vexoproperties", PropertyFile("")), false).IsOk());
    oData.pSub->ListProperties(*tRemotePropertySession::FirstSet(*pOther), false, fnList);
    EXPECT_TRUE(vecLines.empty());

    // a nested answer too deep fails like an unreachable session
    oData.oFake.SetObjectProperties(oData.strObject, Nested(100));
    EXPECT_EQ(Thrown([&]() { oData.pSub->ListProperties(*oData.pFilter, false, fnList); }), ERR_OUT_OF_RANGE);

    // a change reaches the session's SetProperty, whose result comes back
    EXPECT_TRUE(oData.pSub->ChangeRemoteProperty(*oData.Local("rate"), "9").IsOk());
    oData.oFake.SetPropertyResult(-5);
    // Takes the object and property name directly, without a local model. The session's -5 arrives
    // as ERR_INVALID_ARG.
    EXPECT_EQ(oData.pSub->SetRemoteProperty(oData.strObject, "cfg", "5"), ERR_INVALID_ARG);
    const auto vecChanges = oData.oFake.PropertyChanges();
    // The refused change is in the record too, so there are two, in the order in which they were
    // sent.
    ASSERT_EQ(vecChanges.size(), 2u);
    EXPECT_EQ(vecChanges[0].strObject, oData.strObject);
    EXPECT_EQ(vecChanges[0].strProperty, "rate");
    EXPECT_EQ(vecChanges[0].strValue, "9");
    EXPECT_EQ(vecChanges[1].strProperty, "cfg");
}

// Works without LinkAll: listing needs the local properties and the connection, but no mirrors.
TEST(RemotePropertySubRepositoryTest, ListingMatchesLocalNames)
{
    // "twice" twice locally: all of them when only changed ones are listed,
    // the last one's value beside the remote one otherwise
    tRemotePropertySession oData(Property("twice", "1") + Property("later", "5") + Property("twice", "2") +
                                 Property("kept", "6"));
    // Against the local values, "twice" and "later" differ, "missing" has no local property and
    // "kept" is equal.
    oData.oFake.SetObjectProperties(oData.strObject,
                                    RemoteAnswer(RemoteProperty("twice", "3") + RemoteProperty("later", "4") +
                                                 RemoteProperty("missing", "7") + RemoteProperty("kept", "6")));
    ASSERT_TRUE(oData.Connect());
    tLines vecLines;
    const cRemotePropertySubRepository::tListCallback fnList =
        [&](const std::string& strName, const std::string& strLocal, const std::string& strRemote,
            const std::string&) { vecLines.push_back(strName + ":" + strLocal + "/" + strRemote); };
    oData.pSub->ListProperties(*oData.pFilter, false, fnList);
    // Each remote property gives one line here, so of the two local values of "twice" the last
    // one, 2, is shown.
    EXPECT_EQ(vecLines, (tLines{"twice:2/3", "later:5/4", "missing:/7", "kept:6/6"}));
    vecLines.clear();
    oData.pSub->ListProperties(*oData.pFilter, true, fnList);
    // Now each local "twice" is compared by itself, and both 1 and 2 differ from 3. "missing" and
    // "kept" drop out.
    EXPECT_EQ(vecLines, (tLines{"twice:1/3", "twice:2/3", "later:5/4"}));

    // values are read as they are listed: a change made while listing an
    // earlier property shows at a later one
    vecLines.clear();
    // Changes "later" from within the callback. By the time the listing gets to it, its local
    // value 4 equals the remote 4, so it is no longer listed as changed. The second call sets the
    // same value again and alters nothing.
    const cRemotePropertySubRepository::tListCallback fnAlign =
        [&](const std::string& strName, const std::string& strLocal, const std::string& strRemote,
            const std::string& strType)
    {
        fnList(strName, strLocal, strRemote, strType);
        oData.Local("later")->SetValue("4");
    };
    oData.pSub->ListProperties(*oData.pFilter, true, fnAlign);
    EXPECT_EQ(vecLines, (tLines{"twice:1/3", "twice:2/3"}));
}

// Follows a value both ways through the mirrors themselves, without the commands: remote to
// mirror, mirror to local, and local to session.
TEST(RemotePropertySubRepositoryTest, MirrorsUpdateAndCopy)
{
    tRemotePropertySession oData(Property("rate", "1"));
    oData.LinkAll();
    const auto pSetMirror = oData.pSet->GetRemotePropertySet();
    const auto pRate = oData.Local("rate");
    const auto pRateMirror = pRate->GetRemoteProperty();
    // The mirrors return the failure, whereas the sub-repository's own calls throw it when there
    // is no session.
    EXPECT_EQ(pSetMirror->Update(false), ERR_NOT_FOUND);
    EXPECT_EQ(pRateMirror->CopyLocalToRemote(), ERR_NOT_FOUND);

    oData.oFake.SetObjectProperties(oData.strObject,
                                    RemoteAnswer(RemoteProperty("rate", "7") + RemoteProperty("extra", "8")));
    ASSERT_TRUE(oData.Connect());
    ASSERT_TRUE(pSetMirror->Update(false).IsOk());
    EXPECT_FALSE(oData.Local("extra"));
    // Update fills the mirror alone: it holds 7 while the local value is still 1. The local value
    // changes with CopyRemoteToLocal.
    EXPECT_EQ(std::dynamic_pointer_cast<cRemotePropertyModel>(pRateMirror)->GetRemoteValue(), "7");
    EXPECT_EQ(pRate->GetValue(), "1");
    ASSERT_TRUE(pRateMirror->CopyRemoteToLocal().IsOk());
    EXPECT_EQ(pRate->GetValue(), "7");

    // With true, a remote property that has no local counterpart is created locally, with its
    // value and type taken from the answer.
    ASSERT_TRUE(pSetMirror->Update(true).IsOk());
    ASSERT_TRUE(oData.Local("extra"));
    EXPECT_EQ(oData.Local("extra")->GetValue(), "8");
    EXPECT_EQ(oData.Local("extra")->GetType(), "tInt32");

    pRate->SetValue("11");
    ASSERT_TRUE(pRateMirror->CopyLocalToRemote().IsOk());
    oData.oFake.SetPropertyResult(-38);
    // The session's refusal comes back as a failed result, and the attempt is still recorded,
    // hence the two changes below.
    EXPECT_TRUE(pRateMirror->CopyLocalToRemote().IsFailed());
    const auto vecChanges = oData.oFake.PropertyChanges();
    ASSERT_EQ(vecChanges.size(), 2u);
    EXPECT_EQ(vecChanges[0].strProperty, "rate");
    EXPECT_EQ(vecChanges[0].strValue, "11");
}

} // namespace
} // namespace test
} // namespace remote
} // namespace model
} // namespace vexo
