#pragma once

// Where a test writes the pictures and files a person looks at: $SOVERSE_ARTIFACTS_DIR, or the
// working folder.

#include <QDir>
#include <QString>

inline QString ArtifactsDir()
{
    const QString dir = qEnvironmentVariable("SOVERSE_ARTIFACTS_DIR");
    return dir.isEmpty() ? QDir::currentPath() : dir;
}
