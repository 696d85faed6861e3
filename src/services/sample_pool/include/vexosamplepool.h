// The sample pool service: pooled samples, pooled sample buffers and the
// service that registers them (the code of the plug-in vexo_sample_pool).
#ifndef VEXOSAMPLEPOOL_H
#define VEXOSAMPLEPOOL_H

#include <vexosamplepool/pooled_sample_factory.h>
#include <vexosamplepool/sample_buffer_factory.h>
#include <vexosamplepool/sample_pool.h>

#endif // VEXOSAMPLEPOOL_H
