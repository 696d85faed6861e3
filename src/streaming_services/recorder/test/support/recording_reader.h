// Reading what the recorder tests wrote: a DAT file opened with the
// standard deserializers into the streaming library's samples and stream
// types, and dat_recover run over a killed recording.
//
//     auto pReader = vexo_recorder_test::OpenRecording(strPath);
//     const std::string strOutput = vexo_recorder_test::RunRecover(DAT_RECOVER_PROGRAM, strTmp);
#ifndef VEXORECORDER_TEST_SUPPORT_RECORDING_READER_H
#define VEXORECORDER_TEST_SUPPORT_RECORDING_READER_H

#include "adapter_test_support.h"

#include <vexo_file/reader.h>

#include <vexoipcsdk/vexo_file_compatibility/factories.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vexo_recorder_test
{

inline std::unique_ptr<vexo_file::Reader> OpenRecording(const std::string& strPath)
{
    using namespace vexo::vexo_file_compatibility;
    return std::make_unique<vexo_file::Reader>(
        strPath,
        get_factories<vexo_file::StreamTypeDeserializers, vexo_file::StreamTypeDeserializer>(),
        get_factories<vexo_file::SampleDeserializerFactories,
                      vexo_file::SampleDeserializerFactory>(),
        std::make_shared<vexoipcsdk_test::cReadSampleFactory>(),
        std::make_shared<vexoipcsdk_test::cReadStreamTypeFactory>(), false);
}

/// What @p strProgram printed (both streams) over @p strSource.
inline std::string RunRecover(const std::string& strProgram, const std::string& strSource)
{
    const std::string strCommand = strProgram + " '" + strSource + "' 2>&1";
    std::string strOutput;
    FILE* pPipe = ::popen(strCommand.c_str(), "r");
    if (pPipe == nullptr)
    {
        return "popen failed";
    }
    char aBuffer[4096];
    size_t nGot = 0;
    while ((nGot = std::fread(aBuffer, 1, sizeof(aBuffer), pPipe)) > 0)
    {
        strOutput.append(aBuffer, nGot);
    }
    ::pclose(pPipe);
    return strOutput;
}

} // namespace vexo_recorder_test

#endif // VEXORECORDER_TEST_SUPPORT_RECORDING_READER_H
