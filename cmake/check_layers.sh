#!/usr/bin/env bash
# Prints every include that runs up the layers (platform <- model <- lessons <- window <-
# shell) and fails when there is one; Qt headers are the platform layer's alone.
cd "$(dirname "$0")/.." || exit 2
found=$( { grep -rnE '#include "(lessons|window|shell)/' model
           grep -rnE '#include "(window|shell)/' lessons
           grep -rnE '#include "shell/' window
           grep -rnE '#include <Q' model lessons window shell tools bench fuzz; } 2>/dev/null)
if [ -n "$found" ]; then
  echo "$found"
  exit 1
fi
echo "the includes run down the layers"
