// SPDX-License-Identifier: MIT
#pragma once
// The folder tree's two 16 × 16 images, drawn here so that they need no picture files.
#include <QIcon>
#include <QList>

// Image 0: a closed yellow folder. Image 1: a white sheet with three lines.
QList<QIcon> MakeDirTreeImages();
