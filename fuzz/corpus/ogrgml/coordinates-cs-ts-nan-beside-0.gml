<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:l><ogr:geometryProperty><gml:LineString><gml:coordinates cs=";" ts="|">500000;6200000|nan;6200010|0;6200020</gml:coordinates></gml:LineString></ogr:geometryProperty></ogr:l></gml:featureMember>
</ogr:FeatureCollection>
