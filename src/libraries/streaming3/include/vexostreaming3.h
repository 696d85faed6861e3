// Umbrella header of the streaming library.
#ifndef VEXOSTREAMING3_H
#define VEXOSTREAMING3_H

#include <vexobase.h>
#include <vexostreaming3/samplestream_intf.h>

#endif // VEXOSTREAMING3_H
