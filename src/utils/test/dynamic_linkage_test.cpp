// Dynamic loading: loading, symbol lookup, unloading, library names and the
// last error, on the small shared objects built beside this test.
#include <vexo_util/core/dynamic_linkage.h>

#include "result_printer.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <string>

#include <dlfcn.h>

using vexo_util::cDynamicLinkage;

namespace
{

const tChar* const g_strModule = VEXO_DL_TEST_MODULE;
const tChar* const g_strLazyModule = VEXO_DL_TEST_LAZY_MODULE;

typedef int (*tAnswerFunc)();

tBool IsLoaded(const tChar* strPath)
{
    tVoid* pHandle = ::dlopen(strPath, RTLD_LAZY | RTLD_NOLOAD);
    if (pHandle != nullptr)
    {
        ::dlclose(pHandle);
    }
    return pHandle != nullptr;
}

class DynamicLinkageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with the modules unloaded, so flags take effect.
        ASSERT_FALSE(IsLoaded(g_strModule));
        ASSERT_FALSE(IsLoaded(g_strLazyModule));
        cDynamicLinkage::ClearError();
    }

    void TearDown() override
    {
        EXPECT_FALSE(IsLoaded(g_strModule)) << "a test left the module loaded";
        EXPECT_FALSE(IsLoaded(g_strLazyModule)) << "a test left the module loaded";
    }
};

TEST_F(DynamicLinkageTest, LoadsResolvesAndUnloads)
{
    tVoid* pHandle = cDynamicLinkage::Load(g_strModule, 0);
    ASSERT_NE(nullptr, pHandle) << ::dlerror();
    EXPECT_EQ(ERR_NOERROR, cDynamicLinkage::GetError());

    tVoid* pAddress = cDynamicLinkage::GetSymbol(pHandle, "vexo_dl_test_answer");
    ASSERT_NE(nullptr, pAddress);
    EXPECT_EQ(ERR_NOERROR, cDynamicLinkage::GetError());
    EXPECT_EQ(42, reinterpret_cast<tAnswerFunc>(pAddress)());

    EXPECT_STREQ(g_strModule, cDynamicLinkage::GetLibraryFilename(pHandle).GetPtr());

    cDynamicLinkage::Unload(pHandle);
    EXPECT_EQ(ERR_NOERROR, cDynamicLinkage::GetError());
}

TEST_F(DynamicLinkageTest, FlagsZeroBindsLazily)
{
    if (std::getenv("LD_BIND_NOW") != nullptr)
    {
        GTEST_SKIP() << "LD_BIND_NOW forces immediate binding";
    }
    tVoid* pHandle = cDynamicLinkage::Load(g_strLazyModule, 0);
    ASSERT_NE(nullptr, pHandle) << ::dlerror();
    EXPECT_EQ(ERR_NOERROR, cDynamicLinkage::GetError());
    EXPECT_NE(nullptr, cDynamicLinkage::GetSymbol(pHandle, "vexo_dl_test_lazy"));
    cDynamicLinkage::Unload(pHandle);

    // The same file with every symbol bound at once is refused.
    EXPECT_EQ(nullptr, cDynamicLinkage::Load(g_strLazyModule, RTLD_NOW));
    EXPECT_EQ(ERR_UNEXPECTED, cDynamicLinkage::GetError());
}

TEST_F(DynamicLinkageTest, OtherFlagsArePassedUnchanged)
{
    // The lazy module calls a function of the plain one, which immediate
    // binding finds only when the plain one was loaded with global symbols.
    tVoid* pLocal = cDynamicLinkage::Load(g_strModule, 0);
    ASSERT_NE(nullptr, pLocal);
    EXPECT_EQ(nullptr, cDynamicLinkage::Load(g_strLazyModule, RTLD_NOW));
    EXPECT_EQ(ERR_UNEXPECTED, cDynamicLinkage::GetError());
    cDynamicLinkage::Unload(pLocal);

    tVoid* pGlobal = cDynamicLinkage::Load(g_strModule, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(nullptr, pGlobal);
    tVoid* pLazy = cDynamicLinkage::Load(g_strLazyModule, RTLD_NOW);
    ASSERT_NE(nullptr, pLazy) << ::dlerror();
    tVoid* pAddress = cDynamicLinkage::GetSymbol(pLazy, "vexo_dl_test_lazy");
    ASSERT_NE(nullptr, pAddress);
    EXPECT_EQ(43, reinterpret_cast<tAnswerFunc>(pAddress)());
    cDynamicLinkage::Unload(pLazy);

    // RTLD_NOLOAD only finds a library that is loaded already.
    tVoid* pAgain = cDynamicLinkage::Load(g_strModule, RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(pGlobal, pAgain);
    cDynamicLinkage::Unload(pAgain);
    cDynamicLinkage::Unload(pGlobal);

    EXPECT_EQ(nullptr, cDynamicLinkage::Load(g_strModule, RTLD_LAZY | RTLD_NOLOAD));
    EXPECT_EQ(ERR_UNEXPECTED, cDynamicLinkage::GetError());
}

TEST_F(DynamicLinkageTest, LoadErrors)
{
    const vexo_test::cTestFolder oFolder("vexo_dl_test");
    ASSERT_FALSE(oFolder.Path().empty());
    const std::string strMissing = oFolder.Join("missing.so");
    const std::string strText = oFolder.Write("text.so", "not a shared object\n");
    ASSERT_TRUE(oFolder.Exists("text.so"));

    EXPECT_EQ(nullptr, cDynamicLinkage::Load(nullptr, 0));
    EXPECT_EQ(ERR_NOT_FOUND, cDynamicLinkage::GetError());

    for (const std::string& strPath : {strMissing, strText})
    {
        SCOPED_TRACE(strPath);
        cDynamicLinkage::ClearError();
        EXPECT_EQ(nullptr, cDynamicLinkage::Load(strPath.c_str(), 0));
        EXPECT_EQ(ERR_UNEXPECTED, cDynamicLinkage::GetError());
    }

    // A successful load after a failed one reports no error.
    tVoid* pHandle = cDynamicLinkage::Load(g_strModule, 0);
    ASSERT_NE(nullptr, pHandle);
    EXPECT_EQ(ERR_NOERROR, cDynamicLinkage::GetError());
    cDynamicLinkage::Unload(pHandle);
}

TEST_F(DynamicLinkageTest, SymbolAndUnloadErrors)
{
    tVoid* pHandle = cDynamicLinkage::Load(g_strModule, 0);
    ASSERT_NE(nullptr, pHandle);

    struct tSymbolCase
    {
        const tChar* strLabel;
        tVoid* pHandle;
        const tChar* strSymbol;
        tInt32 nError;
    };
    const tSymbolCase aCases[] = {
        {"missing symbol", pHandle, "vexo_dl_test_no_such_symbol", ERR_NOT_FOUND.error_code},
        {"null name", pHandle, nullptr, ERR_INVALID_ARG.error_code},
        {"null handle", nullptr, "vexo_dl_test_answer", ERR_INVALID_ARG.error_code},
    };
    for (const tSymbolCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        cDynamicLinkage::ClearError();
        EXPECT_EQ(nullptr, cDynamicLinkage::GetSymbol(sCase.pHandle, sCase.strSymbol));
        EXPECT_EQ(sCase.nError, cDynamicLinkage::GetError().GetErrorCode().value);
    }

    // The error stays until the next call; name queries leave it alone.
    EXPECT_STREQ(g_strModule, cDynamicLinkage::GetLibraryFilename(pHandle).GetPtr());
    EXPECT_EQ(ERR_INVALID_ARG, cDynamicLinkage::GetError());
    cDynamicLinkage::ClearError();
    EXPECT_EQ(ERR_NOERROR, cDynamicLinkage::GetError());

    cDynamicLinkage::Unload(nullptr);
    EXPECT_EQ(ERR_INVALID_ARG, cDynamicLinkage::GetError());
    // The handle was left alone by the failed calls.
    EXPECT_NE(nullptr, cDynamicLinkage::GetSymbol(pHandle, "vexo_dl_test_answer"));

    cDynamicLinkage::Unload(pHandle);
    EXPECT_EQ(ERR_NOERROR, cDynamicLinkage::GetError());
}

TEST_F(DynamicLinkageTest, LibraryFilename)
{
    // A null handle names the running program.
    const std::string strProgram = cDynamicLinkage::GetLibraryFilename(nullptr).GetPtr();
    ASSERT_FALSE(strProgram.empty());
    EXPECT_EQ('/', strProgram.front());
    EXPECT_EQ(std::filesystem::read_symlink("/proc/self/exe").string(), strProgram);

    // The loader keeps an empty name for the main program.
    tVoid* pMain = ::dlopen(nullptr, RTLD_NOW);
    ASSERT_NE(nullptr, pMain);
    EXPECT_TRUE(cDynamicLinkage::GetLibraryFilename(pMain).IsEmpty());
    ::dlclose(pMain);

    // A handle the loader does not know; it is only compared, never read.
    int nNotAHandle = 0;
    EXPECT_TRUE(cDynamicLinkage::GetLibraryFilename(&nNotAHandle).IsEmpty());
}

} // namespace
