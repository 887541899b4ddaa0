/*
 * Supplies the defaulted constructor and destructor outside the header, nothing more.
 */
#include "importer/model/ULayers/ULayers.h"

ULayers::ULayers() = default;

ULayers::~ULayers() = default;
