// Makes the material library reachable from the shell's settings dialog, which lies below it.
#pragma once

void registerMaterialDialogs();
