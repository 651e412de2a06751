/*
 * Registers the command; its clicks are handled by DLXMeasureDistanceCommand with the base point
 * kept.
 */
#include "DLXMeasure1ToNDistanceCommand.h"

#include "DLXCommandRegistration.h"

DLX_REGISTER_COMMAND(DLXMeasure1ToNDistanceCommand, L"Measure1ToNDistance", 3);
