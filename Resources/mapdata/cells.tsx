<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="cells" tilewidth="91" tileheight="91" tilecount="48" columns="8">
 <image source="cells.png" width="728" height="546"/>
</tileset>
