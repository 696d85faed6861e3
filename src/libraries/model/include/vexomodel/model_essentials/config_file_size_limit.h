// The cap on the size of a configuration file, as the repositories use it
// (see vexo_util/core/config_file_size_limit.h): 64 MiB unless
// VEXO_CONFIG_FILE_SIZE_LIMIT gives another one in bytes.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_CONFIG_FILE_SIZE_LIMIT_H
#define VEXOMODEL_MODEL_ESSENTIALS_CONFIG_FILE_SIZE_LIMIT_H

#include <vexo_util/core/config_file_size_limit.h>

namespace vexo
{
namespace model
{
namespace ant
{

using vexo_util::CheckConfigFileSize;
using vexo_util::g_strConfigFileSizeLimitVariable;
using vexo_util::g_ui64DefaultConfigFileSizeLimit;
using vexo_util::GetConfigFileSizeLimit;

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_CONFIG_FILE_SIZE_LIMIT_H
