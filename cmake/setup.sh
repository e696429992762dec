# Shared by ./run and ./test: installs the Debian packages the build needs, once.
# Sourced, not run; PACKAGES may be extended by the caller before it is sourced.
PACKAGES="cmake ninja-build g++ qt6-base-dev fonts-liberation fonts-dejavu-core \
libgtest-dev libbenchmark-dev qt6-multimedia-dev gstreamer1.0-plugins-base xvfb xauth ${EXTRA_PACKAGES:-}"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 4)}
